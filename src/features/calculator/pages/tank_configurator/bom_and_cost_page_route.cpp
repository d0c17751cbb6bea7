/*
 * Answers which page URL to open for the bill of materials: a process-wide override while one is
 * set, otherwise the built-in constant.
 */
#include "features/calculator/pages/tank_configurator/bom_and_cost_page_route.h"

namespace quorvalin::BomAndCostPageRoute {

namespace {

QUrl &bomAndCostPageOverride()
{
    static QUrl url;
    return url;
}

} // namespace

QUrl pageUrl()
{
    return bomAndCostPageOverride().isEmpty() ? kPageUrl : bomAndCostPageOverride();
}

void setPageUrlForTests(const QUrl &url)
{
    bomAndCostPageOverride() = url;
}

} // namespace quorvalin::BomAndCostPageRoute
