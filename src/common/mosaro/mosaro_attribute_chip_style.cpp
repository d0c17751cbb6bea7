/*
 * Picks a chip's background and foreground from the colours of the light or dark appearance, then
 * swaps the background when the chip lies on a selected row.
 */
#include "common/mosaro/mosaro_attribute_chip_style.h"

#include "common/constants/mosaro_color_tokens.h"

namespace quorvalin {

namespace {

MosaroAttributeChipColors attributeChipTableColors(bool isDark, MosaroAttributeChipVariant variant)
{
    const MosaroColorTokens &t = MosaroColorTokens::resolve(isDark);
    switch (variant) {
    case MosaroAttributeChipVariant::Accent:
        return {t.accentSoft(), t.accent()};
    case MosaroAttributeChipVariant::Green:
        return {t.successSoft(), t.successText()};
    case MosaroAttributeChipVariant::Grey:
        return {t.border(), t.textMuted()};
    case MosaroAttributeChipVariant::Blue:
        // Blue has fixed colours for each appearance instead of tokens, so a change to the tokens
        // leaves it as it is.
        return isDark ? MosaroAttributeChipColors{QColor(0x16, 0x30, 0x5C), QColor(0x8E, 0xBE, 0xFF)}
                      : MosaroAttributeChipColors{QColor(0xE3, 0xEC, 0xFE), QColor(0x08, 0x58, 0xE6)};
    case MosaroAttributeChipVariant::Amber:
        return {t.warningSoft(), t.warningText()};
    case MosaroAttributeChipVariant::Red:
        return {t.dangerSoft(), t.danger()};
    case MosaroAttributeChipVariant::Neutral:
        // Neutral shares the return below the switch, which also gives a value outside the enum a
        // usable pair.
        break;
    }
    return {t.surfaceSubtle(), t.textSecondary()};
}

} // namespace

MosaroAttributeChipColors MosaroAttributeChipStyle::resolve(bool isDark, MosaroAttributeChipVariant variant,
                                                            bool onSelectedRow)
{
    MosaroAttributeChipColors colors = attributeChipTableColors(isDark, variant);
    // Only the background is replaced; the foreground still tells the variants apart.
    if (onSelectedRow)
        colors.background = MosaroColorTokens::resolve(isDark).card();
    return colors;
}

} // namespace quorvalin
