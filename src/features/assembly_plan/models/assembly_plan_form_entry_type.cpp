/*
 * Converts between the choices of the reservation form, the reservation kinds and plain integers.
 * An assignment has no reservation kind, so reservationType can come back empty, while
 * fromReservationType finds a choice for any kind.
 */
#include "features/assembly_plan/models/assembly_plan_form_entry_type.h"

namespace quorvalin::AssemblyPlanFormEntryTypes {

std::vector<AssemblyPlanFormEntryType> allValues()
{
    return {AssemblyPlanFormEntryType::AssemblyDateAssignment, AssemblyPlanFormEntryType::Placeholder,
            AssemblyPlanFormEntryType::DayBlock};
}

std::vector<AssemblyPlanFormEntryType> editValues()
{
    return {AssemblyPlanFormEntryType::Placeholder, AssemblyPlanFormEntryType::DayBlock};
}

QString pickerLabel(AssemblyPlanFormEntryType type)
{
    switch (type) {
    case AssemblyPlanFormEntryType::AssemblyDateAssignment:
        return QStringLiteral("assembly_plan_form_type_assembly_date_assignment");
    case AssemblyPlanFormEntryType::Placeholder:
        return QStringLiteral("assembly_plan_type_placeholder");
    case AssemblyPlanFormEntryType::DayBlock:
        return QStringLiteral("assembly_plan_type_day_block");
    }
    // Reached only by a value outside the enum, such as one cast from an unchecked integer. The
    // switch has no default, which lets a compiler warn when a new choice lacks a label.
    return {};
}

std::optional<AssemblyReservationType> reservationType(AssemblyPlanFormEntryType type)
{
    switch (type) {
    case AssemblyPlanFormEntryType::AssemblyDateAssignment:
        return std::nullopt;
    case AssemblyPlanFormEntryType::Placeholder:
        return AssemblyReservationType::Placeholder;
    case AssemblyPlanFormEntryType::DayBlock:
        return AssemblyReservationType::DayBlock;
    }
    return std::nullopt;
}

AssemblyPlanFormEntryType fromReservationType(AssemblyReservationType type)
{
    // Anything but Placeholder becomes DayBlock, so a further reservation kind would need its own
    // case here.
    return type == AssemblyReservationType::Placeholder ? AssemblyPlanFormEntryType::Placeholder : AssemblyPlanFormEntryType::DayBlock;
}

std::optional<AssemblyPlanFormEntryType> fromInt(int value)
{
    // Compares with the listed values instead of casting blindly, so 1 gives Placeholder while 3
    // or -1 gives none. A choice left out of allValues could not be read back.
    for (const AssemblyPlanFormEntryType type : allValues())
        if (static_cast<int>(type) == value)
            return type;
    return std::nullopt;
}

} // namespace quorvalin::AssemblyPlanFormEntryTypes
