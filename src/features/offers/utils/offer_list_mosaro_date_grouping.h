#pragma once

#include "features/offers/models/offer.h"

#include <QString>

#include <vector>

namespace quorvalin {

// One day of an offer list: its date label and its offers, newest first.
struct OfferListMosaroDateGroup {
    QString label;
    std::vector<Offer> offers;
};

// Offers grouped by the day of their date, newest day first; the label is the date as the
// detail screens write it in the given language.
namespace OfferListMosaroDateGrouping {

std::vector<OfferListMosaroDateGroup> groupsFor(const QString &languageCode, const std::vector<Offer> &offers);

} // namespace OfferListMosaroDateGrouping

} // namespace quorvalin
