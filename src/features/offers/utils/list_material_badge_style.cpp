/*
 * Derives both badge colours from one opaque tone per material. background and foreground each
 * take their half of the same colors result, so the pair cannot drift apart.
 */
#include "features/offers/utils/list_material_badge_style.h"

namespace quorvalin {

namespace {

QColor withOpacity(QColor color, double opacity)
{
    // The colour is a copy, so the caller's tone keeps its full opacity and can still serve as the
    // text colour.
    color.setAlphaF(float(opacity));
    return color;
}

} // namespace

QColor ListMaterialBadgeStyle::stainlessTone()
{
    return QColor(0x5C, 0x7A, 0x96);
}

QColor ListMaterialBadgeStyle::galvanizedTone()
{
    return QColor(0x8B, 0x7E, 0x4B);
}

ListMaterialBadgeStyle::Colors ListMaterialBadgeStyle::colors(bool isEmphasized, bool isStainless)
{
    const QColor tone = isStainless ? stainlessTone() : galvanizedTone();
    if (isEmphasized)
        return Colors{withOpacity(tone, 0.38), QColor(Qt::white)};
    // Only the background is made translucent; the text uses the tone at full strength.
    return Colors{withOpacity(tone, 0.14), tone};
}

QColor ListMaterialBadgeStyle::background(bool isEmphasized, bool isStainless)
{
    return colors(isEmphasized, isStainless).background;
}

QColor ListMaterialBadgeStyle::foreground(bool isEmphasized, bool isStainless)
{
    return colors(isEmphasized, isStainless).foreground;
}

} // namespace quorvalin
