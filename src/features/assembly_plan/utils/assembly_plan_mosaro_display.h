#pragma once

#include "features/assembly_plan/models/assembly_plan_day_group.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvalin {

// Titles, counts and the closed-day banner of the plan's calendar screens.
namespace AssemblyPlanMosaroDisplay {

// "12 March Thu".
QString selectedDaySectionTitle(const QString &dateKey);
// "{count} assemblies"; none below 1.
std::optional<QString> headerCountLabel(int count);
int dayScheduledCount(const AssemblyPlanDayGroup &group);
int periodScheduledCount(const std::vector<AssemblyPlanDayGroup> &groups);
// "Day Closed", or "Day Closed · <note>" when the first day block has a note that does not
// repeat the closed-day wording.
QString closedDayBanner(const AssemblyPlanDayGroup &group);
// The same for the note of a day's first day block (blank for none).
QString closedDayBannerForNote(const QString &note);

} // namespace AssemblyPlanMosaroDisplay

} // namespace quorvalin
