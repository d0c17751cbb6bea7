/*
 * Adds a title's leading inset up from the side inset and one of two allowances.
 */
#include "common/mosaro/mosaro_app_bar_layout.h"

namespace quorvalin {

double MosaroAppBarLayout::tabRootLeadingInset(bool clearsTitleCorner)
{
    return kBarSideInset + (clearsTitleCorner ? kTitleCornerClearance : kTitleNudge);
}

} // namespace quorvalin
