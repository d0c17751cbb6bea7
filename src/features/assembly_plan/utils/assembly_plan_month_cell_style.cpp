/*
 * Chooses the colours of a month-grid day in two steps: roles turns the day's state into role
 * names, and tokenColor looks each name up in the light or dark set. The colors method joins the
 * two for QML. The fill with its texts and the border are decided separately, so a cell can show
 * two states at once.
 */
#include "features/assembly_plan/utils/assembly_plan_month_cell_style.h"

#include "common/constants/mosaro_color_tokens.h"

#include <QMetaProperty>

namespace quorvalin {

AssemblyPlanMonthCellRoles AssemblyPlanMonthCellStyle::roles(const AssemblyPlanMonthCellState &state)
{
    AssemblyPlanMonthCellRoles roles;
    // The border is left empty in these cases because the next chain sets it.
    if (state.selected)
        roles = {QStringLiteral("accent"), QStringLiteral("onAccent"), QStringLiteral("onAccent"), {}};
    else if (state.closed)
        roles = {QStringLiteral("closedDayFill"), QStringLiteral("closedDay"), QStringLiteral("closedDay"), {}};
    else if (state.today)
        roles = {QStringLiteral("todayFill"), QStringLiteral("todayText"), QStringLiteral("todayText"), {}};
    else if (state.weekend)
        roles = {QStringLiteral("weekendFill"), QStringLiteral("textMuted"), QStringLiteral("textMuted"), {}};
    else
        roles = {QStringLiteral("surfaceMuted"), QStringLiteral("textPrimary"), QStringLiteral("accent"), {}};

    // Closed comes before selected here, unlike above: a selected closed day has the "accent" fill
    // with a "closedDay" border.
    if (state.closed)
        roles.border = QStringLiteral("closedDay");
    else if (state.delivered)
        roles.border = QStringLiteral("success");
    else if (!state.hasEntries)
        roles.border.clear();
    else if (state.selected)
        roles.border = QStringLiteral("onAccent");
    else
        roles.border = QStringLiteral("accent");
    return roles;
}

QColor AssemblyPlanMonthCellStyle::tokenColor(bool isDark, const QString &role)
{
    if (role.isEmpty())
        return QColor(Qt::transparent);
    // Roles are matched to property names at run time, so renaming a property in MosaroColorTokens
    // turns its role transparent without a build error.
    const QMetaObject &meta = MosaroColorTokens::staticMetaObject;
    const int index = meta.indexOfProperty(role.toLatin1().constData());
    if (index < 0)
        return QColor(Qt::transparent);
    return meta.property(index).readOnGadget(&MosaroColorTokens::resolve(isDark)).value<QColor>();
}

QVariantMap AssemblyPlanMonthCellStyle::colors(bool isDark, bool selected, bool closed, bool today, bool weekend, bool hasEntries,
                                               bool delivered)
{
    // Set by name, since six bools in a row are easily swapped; QML callers must keep to the
    // parameter order.
    AssemblyPlanMonthCellState state;
    state.selected = selected;
    state.closed = closed;
    state.today = today;
    state.weekend = weekend;
    state.hasEntries = hasEntries;
    state.delivered = delivered;
    const AssemblyPlanMonthCellRoles cell = roles(state);
    // "hasBorder" comes from the role itself, so QML need not infer a missing border from a
    // transparent colour.
    return {
        {QStringLiteral("fill"), tokenColor(isDark, cell.fill)},
        {QStringLiteral("dayNumber"), tokenColor(isDark, cell.dayNumber)},
        {QStringLiteral("count"), tokenColor(isDark, cell.count)},
        {QStringLiteral("border"), tokenColor(isDark, cell.border)},
        {QStringLiteral("hasBorder"), !cell.border.isEmpty()},
    };
}

} // namespace quorvalin
