/*
 * Computes the margins around a snack bar from the window size and picks its accent colour by
 * type.
 */
#include "core/utils/app_snack_bar_constants.h"

namespace quorvalin {

QMarginsF AppSnackBarConstants::outerMarginFor(QSizeF windowSize)
{
    // Both tests are strict: a 500 by 500 window is not portrait and gets 20, 500 by 800 gets 12.
    const bool narrowPortrait = windowSize.width() < kNarrowWindowWidth && windowSize.width() < windowSize.height();
    const qreal side = narrowPortrait ? 12 : 20;
    return QMarginsF(side, 8, side, 16);
}

QColor AppSnackBarConstants::accentFor(AppSnackBarType type)
{
    switch (type) {
    case AppSnackBarType::Warning:
        return QColor(217, 119, 6);
    case AppSnackBarType::Alert:
        return QColor(220, 38, 38);
    case AppSnackBarType::Info:
        break;
    }
    return QColor(46, 144, 250);
}

} // namespace quorvalin
