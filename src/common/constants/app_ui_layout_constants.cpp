/*
 * Adds safe-area insets to page paddings and builds insets from four numbers.
 */
#include "common/constants/app_ui_layout_constants.h"

#include <algorithm>

namespace quorvalin {

EdgeInsets AppUiLayoutConstants::scrollPaddingWithTopInset(const EdgeInsets &safeArea, const EdgeInsets &padding)
{
    // The minimum applies before the inset: bottom 10 with inset 20 gives 52, 40 gives 60.
    return EdgeInsets(padding.left(), padding.top() + safeArea.top(), padding.right(),
                      std::max(padding.bottom(), kMinScrollBottomPadding) + safeArea.bottom());
}

EdgeInsets AppUiLayoutConstants::edgeInsets(double left, double top, double right, double bottom)
{
    return EdgeInsets(left, top, right, bottom);
}

} // namespace quorvalin
