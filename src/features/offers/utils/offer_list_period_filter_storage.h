#pragma once

#include "features/offers/models/offer_list_period_filter.h"

#include <QString>

#include <optional>

namespace quorvalin {

// How the offers list keeps its period filter in the preference store: by the filter's name.
namespace OfferListPeriodFilterStorage {

QString storageValue(OfferListPeriodFilter filter);
// The filter whose name equals the text exactly (letter case included); none for an absent or
// empty text and for a text that names no filter.
std::optional<OfferListPeriodFilter> fromStorageValue(const std::optional<QString> &value);

} // namespace OfferListPeriodFilterStorage

} // namespace quorvalin
