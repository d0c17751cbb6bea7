/*
 * Compares the window's two sides, so a square window such as 500 by 500 is not landscape.
 */
#include "features/dashboard/widgets/veded_dashboard_constants.h"

#include <algorithm>

namespace quorvalin {

bool VededDashboardConstants::isPhoneLandscape(double windowWidth, double windowHeight)
{
    return std::min(windowWidth, windowHeight) < kPhoneShortSideLimit && windowWidth > windowHeight;
}

} // namespace quorvalin
