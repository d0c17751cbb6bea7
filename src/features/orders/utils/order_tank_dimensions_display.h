#pragma once

#include "features/offers/models/offer.h"
#include "features/order_revisions/models/order_revision_requested_configuration.h"
#include "features/orders/models/order.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace quorvalin {

// Texts of a tank's size in modules, as the order and offer screens show them.
namespace OrderTankDimensionsDisplay {

// The full count, plus 0.5 when the half count is at least 1, in the number language's style
// without fixed decimals: "3", "3.5" ("3,5" in "tr" and "de").
QString formatAxisModules(std::int64_t fullCount, std::int64_t halfCount, const QString &numberLanguage);
// The axes A, B and H joined by " × ".
QString formatModuleConfigurationAxes(std::int64_t aFull, std::int64_t aHalf, std::int64_t bFull, std::int64_t bHalf,
                                      std::int64_t hFull, std::int64_t hHalf, const QString &numberLanguage);
QString formatModuleConfiguration(const Order &order, const QString &numberLanguage);
QString formatModuleConfigurationFromOffer(const Offer &offer, const QString &numberLanguage);
QString formatModuleConfigurationFromRevision(const OrderRevisionRequestedConfiguration &configuration,
                                              const QString &numberLanguage);
// "1.20 × 2.40 × 1.50 m"; none when a size is 0 or less.
std::optional<QString> formatSizeM(double lengthM, double widthM, double heightM, const QString &numberLanguage);
std::optional<QString> formatTankSizeM(const Order &order, const QString &numberLanguage);

} // namespace OrderTankDimensionsDisplay

} // namespace quorvalin
