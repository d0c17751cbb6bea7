/*
 * Converts the period filter to its stored name and back, leaving both directions to
 * OfferListPeriodFilterNames so that they share one set of names.
 */
#include "features/offers/utils/offer_list_period_filter_storage.h"

namespace quorvalin::OfferListPeriodFilterStorage {

QString storageValue(OfferListPeriodFilter filter)
{
    return OfferListPeriodFilterNames::name(filter);
}

std::optional<OfferListPeriodFilter> fromStorageValue(const std::optional<QString> &value)
{
    if (!value || value->isEmpty())
        return std::nullopt;
    return OfferListPeriodFilterNames::fromName(*value);
}

} // namespace quorvalin::OfferListPeriodFilterStorage
