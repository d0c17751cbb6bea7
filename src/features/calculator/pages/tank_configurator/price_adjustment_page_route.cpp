/*
 * Keeps one optional page URL for the whole process, empty until setPageUrl is called, so callers
 * have to handle a missing page before they navigate.
 */
#include "features/calculator/pages/tank_configurator/price_adjustment_page_route.h"

namespace quorvalin::PriceAdjustmentPageRoute {

namespace {

std::optional<QUrl> &registeredPriceAdjustmentPage()
{
    static std::optional<QUrl> url;
    return url;
}

} // namespace

void setPageUrl(const QUrl &url)
{
    registeredPriceAdjustmentPage() = url;
}

void clear()
{
    registeredPriceAdjustmentPage().reset();
}

std::optional<QUrl> pageUrl()
{
    return registeredPriceAdjustmentPage();
}

} // namespace quorvalin::PriceAdjustmentPageRoute
