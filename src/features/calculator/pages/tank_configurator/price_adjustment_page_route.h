#pragma once

#include <QUrl>

#include <optional>

namespace quorvalin {

// Where the price and quote page lives. The offer authoring feature registers its page here at
// start-up; until one is registered the configurator's price and quote action opens nothing.
namespace PriceAdjustmentPageRoute {

void setPageUrl(const QUrl &url);
// Forgets the registered page (tests).
void clear();
std::optional<QUrl> pageUrl();

} // namespace PriceAdjustmentPageRoute

} // namespace quorvalin
