#pragma once

#include "features/assembly_plan/models/assembly_reservation_type.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvalin {

// What the reservation form makes: an assembly date for an order, a placeholder or a day block.
enum class AssemblyPlanFormEntryType { AssemblyDateAssignment, Placeholder, DayBlock };

namespace AssemblyPlanFormEntryTypes {

// Every value, in the order the form offers them.
std::vector<AssemblyPlanFormEntryType> allValues();
// The two reservation kinds: a stored reservation never becomes an assignment.
std::vector<AssemblyPlanFormEntryType> editValues();
// The text key of the form's choice.
QString pickerLabel(AssemblyPlanFormEntryType type);
// The reservation kind stored; none for an assignment.
std::optional<AssemblyReservationType> reservationType(AssemblyPlanFormEntryType type);
AssemblyPlanFormEntryType fromReservationType(AssemblyReservationType type);
// None for a number that names no value.
std::optional<AssemblyPlanFormEntryType> fromInt(int value);

} // namespace AssemblyPlanFormEntryTypes

} // namespace quorvalin
