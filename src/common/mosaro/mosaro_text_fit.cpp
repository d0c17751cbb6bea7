/*
 * Caps the width ratio at 1, so 200 into 100 gives 0.5; the negated comparisons also catch NaN.
 */
#include "common/mosaro/mosaro_text_fit.h"

#include <algorithm>
#include <cmath>

namespace quorvalin {

double MosaroTextFit::shrinkScale(double naturalWidth, double availableWidth)
{
    if (!(naturalWidth > 0) || !std::isfinite(naturalWidth) || std::isinf(availableWidth))
        return 1;
    if (!(availableWidth > 0))
        return 0;
    return std::min(1.0, availableWidth / naturalWidth);
}

} // namespace quorvalin
