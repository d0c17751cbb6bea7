#include "features/calculator/models/configurator_template_limits.h"

namespace quorvalin {

namespace {

bool templateAxisWithin(int full, bool half)
{
    return full >= 0 && full <= ConfiguratorTemplateLimits::kMaxAxisModules && (full > 0 || half);
}

} // namespace

bool ConfiguratorTemplateLimits::isLayoutWithin(int aFull, bool aHalf, int bFull, bool bHalf, int hFull, bool hHalf)
{
    // The half layer sits on top of the full ones, so it takes the place of a fourth.
    const int maxLayers = hHalf ? kMaxLayers - 1 : kMaxLayers;
    return templateAxisWithin(aFull, aHalf) && templateAxisWithin(bFull, bHalf) && hFull >= kMinLayers && hFull <= maxLayers;
}

bool ConfiguratorTemplateLimits::isDescriptionWithin(const QString &description)
{
    return description.trimmed().size() <= kMaxDescriptionLength;
}

} // namespace quorvalin
