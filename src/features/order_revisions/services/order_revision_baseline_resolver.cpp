#include "features/order_revisions/services/order_revision_baseline_resolver.h"

namespace quorvalin {

QCoro::Task<std::optional<QString>> OrderRevisionBaselineResolver::resolveBaselineOfferId(Order, OrderRevision, std::optional<Offer>)
{
    co_return std::nullopt;
}

QCoro::Task<std::optional<Offer>> OrderRevisionBaselineResolver::resolveBaselineOffer(Order, OrderRevision, std::optional<Offer>)
{
    co_return std::nullopt;
}

} // namespace quorvalin
