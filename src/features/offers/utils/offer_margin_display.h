#pragma once

#include "features/offers/models/offer.h"

#include <QString>

#include <optional>

namespace quorvalin {

// An offer's extra margin as the detail and the list cards show it, by the rule of
// OfferDiscountDisplay over the additional margin percent and amount.
namespace OfferMarginDisplay {

QString detailValue(const Offer &offer, const QString &numberLanguage);
// "+5%", "+1,234 EUR"; none without an extra margin.
std::optional<QString> chipLabel(const Offer &offer, const QString &numberLanguage);

} // namespace OfferMarginDisplay

} // namespace quorvalin
