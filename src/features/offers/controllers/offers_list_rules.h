#pragma once

#include "features/offers/models/offer.h"
#include "features/offers/models/offer_list_period_filter.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace quorvalin {

// What the offers list adds to the shared offer rules: the label keys of the period filters and
// the date order over keys read once per record, so that sorting thousands of offers compares
// numbers only.
namespace OffersListRules {

const std::array<OfferListPeriodFilter, 6> &periodFilters();
// The translation key of the filter's label.
QString periodFilterLabelKey(OfferListPeriodFilter filter);

// The keys of the shared date order (OfferListSort::compareOffersByDateDesc), read once per
// record.
struct DateOrderKey {
    // The oldest possible without a date.
    qint64 dateMs = 0;
    std::optional<std::int64_t> number;
};
DateOrderKey dateOrderKeyOf(const Offer &offer);
// Negative when a comes first: the newer date first; equal dates by the number order (both
// parsed and different: the larger first; exactly one parsed: that one first).
int compareByDateDesc(const DateOrderKey &a, const DateOrderKey &b);

} // namespace OffersListRules

} // namespace quorvalin
