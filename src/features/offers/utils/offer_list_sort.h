#pragma once

#include "features/offers/models/offer.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace quorvalin {

// The two orders every offer list uses: by offer number (upper-case hexadecimal of epoch
// milliseconds), newest first, and by date, newest first.
namespace OfferListSort {

// None for an empty text, for a text that is not a base-16 number (revision numbers end in
// "-R" and digits) and for more than 16 hexadecimal digits, which no 64-bit number holds.
std::optional<std::int64_t> parseOfferNumberMillis(const QString &offerNumber);

// Negative when a comes first. Both numbers parsed and different: the larger first; exactly one
// parsed: that one first; otherwise the newer date first; equal dates give 0.
int compareOffersByNumberDesc(const Offer &a, const Offer &b);
// The newer date first; equal dates fall back to the number order.
int compareOffersByDateDesc(const Offer &a, const Offer &b);

// Sorted copies. Numbers are parsed once per offer, not once per comparison.
std::vector<Offer> sortOffersByNumberDesc(const std::vector<Offer> &offers);
// The same over records held elsewhere (a filtered selection), copying each record once.
std::vector<Offer> sortOffersByNumberDesc(const std::vector<const Offer *> &offers);
std::vector<Offer> sortOffersByDateDesc(const std::vector<Offer> &offers);

} // namespace OfferListSort

} // namespace quorvalin
