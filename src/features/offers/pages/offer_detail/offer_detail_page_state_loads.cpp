// OfferDetailPageState: the loads of what the page shows besides the offer (prepared-by name,
// linked orders, discount requests); only the newest load of a kind publishes.
#include "features/offers/pages/offer_detail/offer_detail_page_state.h"

#include "core/utils/detached_task.h"
#include "features/offers/pages/offer_detail/offer_detail_page_services.h"
#include "features/offers/utils/discount_request_list_badge_resolver.h"
#include "features/offers/utils/resolve_offer_prepared_by_name.h"

#include <algorithm>

namespace quorvalin {

void OfferDetailPageState::start()
{
    // A repeated call does nothing, so the sync is followed only once.
    if (m_started)
        return;
    m_started = true;
    DetachedTask::start(loadPreparedBy());
    DetachedTask::start(loadLinkedOrders());
    DetachedTask::start(loadDiscountRequestState());
    const auto onSync = [this] {
        if (isShown() && !m_offer.id().isEmpty() && services().discountSyncOfferId() == m_offer.id())
            DetachedTask::start(loadDiscountRequestState());
    };
    m_discountSync = services().followDiscountSync(this, onSync);
    // Called once by hand because the sync may already name this offer before the page began to
    // follow it. The load it may start takes a newer ticket and retires the one started above.
    onSync();
}

QCoro::Task<void> OfferDetailPageState::loadPreparedBy()
{
    QPointer<OfferDetailPageState> self = this;
    // Taken before the user test, so even a call that ends there retires an older load. If load 1
    // is slow and load 2 starts meanwhile, load 1 returns to find 1 against 2 and drops its list.
    const std::uint64_t ticket = ++m_preparedByTicket;
    if (!user())
        co_return;
    // The name is resolved after the await from this copy, as setOffer() may replace m_offer in
    // the meantime.
    const Offer offer = m_offer;
    auto loading = services().loadUsers();
    const QList<AppUser> users = co_await loading;
    if (!self || ticket != self->m_preparedByTicket || !self->isShown())
        co_return;
    m_isPreparedByLoaded = true;
    m_preparedByName = resolveOfferPreparedByName(offer, users);
    Q_EMIT stateChanged();
}

QCoro::Task<void> OfferDetailPageState::loadLinkedOrders()
{
    QPointer<OfferDetailPageState> self = this;
    const std::uint64_t ticket = ++m_linkedOrdersTicket;
    auto loading = services().loadLinkedOrders(m_offer.id());
    std::vector<Order> orders = co_await loading;
    if (!self || ticket != self->m_linkedOrdersTicket || !self->isShown())
        co_return;
    m_linkedOrders = std::move(orders);
    Q_EMIT stateChanged();
}

QCoro::Task<void> OfferDetailPageState::loadDiscountRequestState()
{
    QPointer<OfferDetailPageState> self = this;
    const std::uint64_t ticket = ++m_discountTicket;
    OfferDetailPageServices &detailServices = services();
    auto loadingRequests = detailServices.loadDiscountRequests(m_offer.id());
    const std::vector<DiscountRequest> requests = co_await loadingRequests;
    if (!self)
        co_return;
    // Only destruction of the page stops the flow between the two loads; the ticket is compared
    // once, after both, right before publishing.
    auto loadingUsers = detailServices.loadUsers();
    QList<AppUser> users = co_await loadingUsers;
    if (!self || ticket != self->m_discountTicket || !self->isShown())
        co_return;
    const auto pending = std::find_if(requests.begin(), requests.end(),
                                      [](const DiscountRequest &request) { return request.status() == DiscountRequestStatus::pending; });
    // The first pending request in list order is taken, and finding none clears the old one.
    // Request, history and users are set together before a single stateChanged(), so listeners see
    // them from one load.
    m_pendingRequest = pending == requests.end() ? std::nullopt : std::optional<DiscountRequest>(*pending);
    m_history = DiscountRequestListBadgeResolver::resolvedHistory(requests);
    m_users = std::move(users);
    Q_EMIT stateChanged();
}

} // namespace quorvalin
