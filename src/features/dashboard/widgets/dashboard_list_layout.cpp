/*
 * Holds the row, padding, ink and header rules that need more than a constant, each worked out
 * from its arguments alone.
 */
#include "features/dashboard/widgets/dashboard_list_layout.h"

#include "common/constants/app_item_ripple_constants.h"
#include "common/constants/app_ui_color_constants.h"
#include "common/constants/color_opacity.h"

namespace quorvalin {

bool DashboardListLayout::showsDivider(int index, int itemCount)
{
    return index < itemCount - 1;
}

bool DashboardListLayout::isFirstRow(int index)
{
    return index == 0;
}

bool DashboardListLayout::isLastRow(int index, int itemCount)
{
    return index == itemCount - 1;
}

double DashboardListLayout::rowTrailingPadding(const QVariant &given)
{
    // Text that reads as a number is accepted too; a value that doesn't convert falls back to the
    // default, while 0 is kept as given.
    if (given.isValid() && !given.isNull()) {
        bool ok = false;
        const double padding = given.toDouble(&ok);
        if (ok)
            return padding;
    }
    return rowDefaultTrailingPadding();
}

QColor DashboardListLayout::rowInk(bool isDark, bool hovered, bool pressed)
{
    if (!hovered && !pressed)
        return QColor(Qt::transparent);
    const QColor hover = AppItemRippleConstants::hoverColor(AppUiColorConstants::textPrimary(isDark), isDark);
    // Pressed wins over hovered. Doubling the hover alpha takes 0.05 to 0.10 in light mode and
    // 0.08 to 0.16 in dark.
    return pressed ? ColorOpacity::withOpacity(hover, hover.alphaF() * 2) : hover;
}

DashboardListLayout::HeaderCase DashboardListLayout::headerCase(bool upperCase, bool titleCase)
{
    if (titleCase)
        return HeaderCase::Title;
    return upperCase ? HeaderCase::Upper : HeaderCase::Plain;
}

} // namespace quorvalin
