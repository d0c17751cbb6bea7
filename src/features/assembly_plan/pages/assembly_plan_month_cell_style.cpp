/*
 * Picks colour role names for a month cell in two independent passes, fill and texts first and the
 * border second, each with its own order of precedence.
 */
#include "features/assembly_plan/pages/assembly_plan_month_cell_style.h"

namespace quorvalin {

AssemblyPlanMonthCellStyle::Roles AssemblyPlanMonthCellStyle::rolesFor(const Inputs &inputs)
{
    Roles roles;
    // The first match wins: a selected closed day gets the accent fill, yet the second chain still
    // gives it the closedDay border.
    if (inputs.selected)
        roles = {QStringLiteral("accent"), QStringLiteral("white"), QStringLiteral("white"), {}};
    else if (inputs.closed)
        roles = {QStringLiteral("closedDayFill"), QStringLiteral("closedDay"), QStringLiteral("closedDay"), {}};
    else if (inputs.today)
        roles = {QStringLiteral("todayFill"), QStringLiteral("todayText"), QStringLiteral("todayText"), {}};
    else if (inputs.weekend)
        roles = {QStringLiteral("weekendFill"), QStringLiteral("textMuted"), QStringLiteral("textMuted"), {}};
    else
        roles = {QStringLiteral("softFill"), QStringLiteral("textPrimary"), QStringLiteral("accent"), {}};

    // Delivered is tested before hasEntries and selected, so a selected delivered day has an
    // accent fill with a success border.
    if (inputs.closed)
        roles.border = QStringLiteral("closedDay");
    else if (inputs.delivered)
        roles.border = QStringLiteral("success");
    else if (!inputs.hasEntries)
        roles.border = QString();
    else if (inputs.selected)
        roles.border = QStringLiteral("white");
    else
        roles.border = QStringLiteral("accent");
    return roles;
}

} // namespace quorvalin
