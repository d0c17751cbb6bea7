/*
 * Turns a requested text scale, typed or from QML, into a bounded factor.
 */
#include "core/app/app_text_scale_limit.h"

#include <algorithm>
#include <cmath>

namespace quorvalin {

double AppTextScaleLimit::clamp(std::optional<double> requested)
{
    // NaN and infinity count as unset: infinity gives 1.0, while 2.0 gives 1.3 and -0.5 gives 0.
    const double factor = requested && std::isfinite(*requested) ? *requested : 1.0;
    return std::clamp(factor, 0.0, kMaximum);
}

double AppTextScaleLimit::clampedFactor(const QVariant &requested)
{
    if (!requested.isValid() || requested.isNull())
        return clamp(std::nullopt);
    bool ok = false;
    const double factor = requested.toDouble(&ok);
    return clamp(ok ? std::optional<double>(factor) : std::nullopt);
}

} // namespace quorvalin
