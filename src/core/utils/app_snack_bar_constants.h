#pragma once

#include "core/utils/app_snack_bar_type.h"

#include <QColor>
#include <QMarginsF>
#include <QSizeF>

namespace quorvalin {

// The snack bar's look that does not come from the colour tokens.
namespace AppSnackBarConstants {

inline constexpr qreal kMaxWidth = 420;
inline constexpr qreal kMaxHeight = 250;
inline constexpr qreal kNarrowWindowWidth = 640;

// 20 at the sides, 8 above, 16 below; 12 at the sides on a narrow window in portrait.
QMarginsF outerMarginFor(QSizeF windowSize);
QColor accentFor(AppSnackBarType type);

} // namespace AppSnackBarConstants

} // namespace quorvalin
