/*
 * Derives the list item fills and the group's look from the palette, then picks one fill per item
 * state. The fills are computed once in build(), so fillFor() only selects among them.
 */
#include "common/theme/quorvalin_kit_item_style.h"

#include "common/constants/app_item_ripple_constants.h"
#include "common/constants/app_ui_color_constants.h"

namespace quorvalin {

QuorvalinKitItemStyle QuorvalinKitItemStyle::build(const QuorvalinKitColors &colors)
{
    QuorvalinKitItemStyle style;
    style.background = colors.card;
    style.hoveredFill = colors.card;
    style.pressedFill = colors.card;
    style.selectedFill = AppItemRippleConstants::hoverFill(colors.card, colors.foreground, colors.isDark);
    // The group has the same card colour as its unselected items, so they show no edge against it.
    style.groupDecoration = BoxDecoration(colors.card, AppUiColorConstants::kCardRadius, std::nullopt);
    style.groupDividerColor = AppUiColorConstants::groupedListDivider(colors.isDark);
    return style;
}

QColor QuorvalinKitItemStyle::fillFor(bool selected, bool hovered, bool pressed) const
{
    if (selected)
        return selectedFill;
    // Press is tested before hover because a pressed item is usually hovered as well.
    if (pressed)
        return pressedFill;
    return hovered ? hoveredFill : background;
}

} // namespace quorvalin
