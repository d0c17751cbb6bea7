/*
 * Fills the kit's colour roles from one resolved token set. Several roles share a token, so
 * changing danger, for example, moves both destructive and error.
 */
#include "common/theme/quorvalin_kit_colors.h"

namespace quorvalin {

QuorvalinKitColors QuorvalinKitColors::fromTokens(const MosaroColorTokens &tokens, bool isDark)
{
    QuorvalinKitColors colors;
    colors.isDark = isDark;
    colors.background = tokens.scaffold();
    colors.foreground = tokens.textPrimary();
    colors.primary = tokens.accent();
    // The text colour on primary, destructive and error fills is white in both appearances and
    // does not follow the tokens.
    colors.primaryForeground = Qt::white;
    colors.secondary = tokens.surfaceMuted();
    colors.secondaryForeground = tokens.textPrimary();
    // This role takes the border token, while the border role below takes the outline token.
    colors.muted = tokens.border();
    colors.mutedForeground = tokens.textMuted();
    colors.destructive = tokens.danger();
    colors.destructiveForeground = Qt::white;
    colors.error = tokens.danger();
    colors.errorForeground = Qt::white;
    colors.card = tokens.card();
    colors.border = tokens.outline();
    colors.barrier = tokens.scrim();
    return colors;
}

} // namespace quorvalin
