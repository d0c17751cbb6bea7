#pragma once

#include "features/offers/models/offer.h"

#include <QString>

#include <optional>

namespace quorvalin {

// An offer's discount as the detail and the list cards show it. The language is a number
// language ("tr", "de" or "en"). A stored percent wins over a stored amount.
namespace OfferDiscountDisplay {

// "5%", "7,50 %", "1,234.40 EUR"; empty without a discount.
QString detailValue(const Offer &offer, const QString &numberLanguage);
// "-5%", "-1,234 EUR"; none without a discount.
std::optional<QString> chipLabel(const Offer &offer, const QString &numberLanguage);

// A percent with no decimals when it is whole, else two, in the language's percent form.
QString formatPercent(double value, const QString &numberLanguage);
// The shared rule of both displays over one percent and one amount.
QString detailValueOf(double percent, double amount, const QString &currency, const QString &numberLanguage);
std::optional<QString> chipLabelOf(const QString &sign, double percent, double amount, const QString &currency,
                                   const QString &numberLanguage);

} // namespace OfferDiscountDisplay

} // namespace quorvalin
