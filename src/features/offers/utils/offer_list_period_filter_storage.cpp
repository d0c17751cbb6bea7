#include "features/offers/utils/offer_list_period_filter_storage.h"

#include "features/offers/controllers/offers_list_rules.h"

namespace quorvalin::OfferListPeriodFilterStorage {

QString storageValue(OfferListPeriodFilter filter)
{
    return OffersListRules::periodFilterName(filter);
}

std::optional<OfferListPeriodFilter> fromStorageValue(const std::optional<QString> &value)
{
    if (!value || value->isEmpty())
        return std::nullopt;
    for (OfferListPeriodFilter filter : OffersListRules::periodFilters()) {
        if (OffersListRules::periodFilterName(filter) == *value)
            return filter;
    }
    return std::nullopt;
}

} // namespace quorvalin::OfferListPeriodFilterStorage
