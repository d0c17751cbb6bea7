#pragma once

#include "features/offers/models/offer.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quorvalin {

// Customer suggestions drawn from earlier offers. Values compare in their search form (every
// dotted or dotless i alike, any case); each keeps the spelling of its newest offer.
namespace OfferCustomerSuggestions {

inline constexpr int maxShownOptions = 8;

// Distinct non-blank values, trimmed, newest offer first.
QStringList distinctCustomerTitles(const std::vector<Offer> &offers);
QStringList distinctAddresses(const std::vector<Offer> &offers);
QStringList distinctContactNames(const std::vector<Offer> &offers);
// At most maxShownOptions options, in their order: the first ones for a blank text, else those
// whose search form contains the text's.
QStringList filterOptions(const QStringList &options, const QString &typed);
// The newest offer whose customer title has the title's search form; none for a blank title.
std::optional<Offer> latestOfferForCustomerTitle(const std::vector<Offer> &offers, const QString &customerTitle);

} // namespace OfferCustomerSuggestions

} // namespace quorvalin
