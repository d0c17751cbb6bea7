/*
 * Maps an order status and the appearance to the three colours of its chip. The background is
 * chosen in one switch and the dot and label in another, both mostly from the theme's tokens, with
 * literal colours where a status has its own. A new status needs a case in both switches: missed
 * in the first it would get the solid success background, missed in the second its dot and label
 * would stay invalid default colours.
 */
#include "common/mosaro/mosaro_order_status_chip_style.h"

#include "common/constants/mosaro_color_tokens.h"

namespace quorvalin {

namespace {

// The orange of orders waiting for approval, the same in both appearances.
const QColor kPendingOrange(0xEA, 0x8A, 0x1A);

QColor withAlpha(QColor color, double alpha)
{
    // The colour is a copy, so the shared constant keeps its full opacity.
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace

QColor MosaroOrderStatusChipStyle::background(bool isDark, MosaroOrderStatusVariant variant)
{
    const MosaroColorTokens &t = MosaroColorTokens::resolve(isDark);
    switch (variant) {
    case MosaroOrderStatusVariant::Accepted:
        return t.accentSoft();
    case MosaroOrderStatusVariant::Preparing:
        return isDark ? t.surfaceMuted() : QColor(0xEE, 0xF0, 0xF6);
    case MosaroOrderStatusVariant::PendingApproval:
        // The tint is translucent, so the surface below shows through; the dark appearance uses
        // the stronger share, 0.32 against 0.18. The label and dot use the same orange fully
        // opaque.
        return withAlpha(kPendingOrange, isDark ? 0.32 : 0.18);
    case MosaroOrderStatusVariant::OnHold:
        return isDark ? QColor(0x4A, 0x19, 0x42) : QColor(0xFC, 0xE7, 0xF3);
    case MosaroOrderStatusVariant::InProduction:
        return t.warningSoft();
    case MosaroOrderStatusVariant::ProductionComplete:
        return t.successSoft();
    case MosaroOrderStatusVariant::Shipped:
        return t.violetSoft();
    case MosaroOrderStatusVariant::AssemblyComplete:
        // Leaves the switch for the solid success colour below, which also keeps a return on every
        // path.
        break;
    }
    return t.success();
}

MosaroOrderStatusStyle MosaroOrderStatusChipStyle::resolve(bool isDark, MosaroOrderStatusVariant variant)
{
    const MosaroColorTokens &t = MosaroColorTokens::resolve(isDark);
    MosaroOrderStatusStyle style;
    style.background = background(isDark, variant);
    switch (variant) {
    case MosaroOrderStatusVariant::Accepted:
        style.foreground = t.accent();
        style.dot = t.accent();
        break;
    case MosaroOrderStatusVariant::Preparing:
        style.foreground = t.textMuted();
        // The dot takes the hint colour while the label takes the muted text colour, so the two
        // differ here.
        style.dot = t.textHint();
        break;
    case MosaroOrderStatusVariant::PendingApproval:
        style.foreground = kPendingOrange;
        style.dot = kPendingOrange;
        break;
    case MosaroOrderStatusVariant::OnHold:
        style.foreground = isDark ? QColor(0xF9, 0xA8, 0xD4) : QColor(0x9D, 0x17, 0x4D);
        style.dot = isDark ? QColor(0xF4, 0x72, 0xB6) : QColor(0xBE, 0x18, 0x5D);
        break;
    case MosaroOrderStatusVariant::InProduction:
        style.foreground = t.warningText();
        style.dot = t.warning();
        break;
    case MosaroOrderStatusVariant::ProductionComplete:
        style.foreground = t.successText();
        style.dot = t.success();
        break;
    case MosaroOrderStatusVariant::Shipped:
        style.foreground = t.violet();
        style.dot = t.violet();
        break;
    case MosaroOrderStatusVariant::AssemblyComplete:
        style.foreground = QColor(Qt::white);
        style.dot = QColor(Qt::white);
        break;
    }
    return style;
}

} // namespace quorvalin
