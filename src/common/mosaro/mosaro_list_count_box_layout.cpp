/*
 * Sizes a count box from its digits' width, rounded up, plus both insets, never below the minimum.
 */
#include "common/mosaro/mosaro_list_count_box_layout.h"

#include <algorithm>
#include <cmath>

namespace quorvalin {

double MosaroListCountBoxLayout::widthFor(double digitsWidth)
{
    return std::max(kMinimumWidth, std::ceil(std::max(0.0, digitsWidth)) + 2 * kSideInset);
}

} // namespace quorvalin
