// OfferDetailPageState: the discount request's flows (request, cancel, reject); each reloads the
// requests before it reports.
#include "features/offers/pages/offer_detail/offer_detail_page_state.h"

#include "features/offers/pages/offer_detail/offer_detail_page_services.h"
#include "platform/errors/attempt.h"

namespace quorvalin {

QCoro::Task<bool> OfferDetailPageState::requestDiscountFlow()
{
    const std::optional<AppUser> requester = user();
    // A user is required, and no new request starts while a cancel or reject is running, as those
    // set this flag.
    if (!requester || m_isUpdatingDiscountRequest)
        co_return false;
    QPointer<OfferDetailPageState> self = this;
    auto showing = services().showDiscountRequestCreate(view(), m_offer, *requester);
    const std::optional<DiscountRequest> created = co_await showing;
    if (!created || !self || !self->isShown())
        co_return false;
    inform(QStringLiteral("discount_request_created_success"));
    auto reloading = loadDiscountRequestState();
    co_await reloading;
    co_return true;
}

// Cancels the copy it was given, whatever the first reload does to m_pendingRequest. A stale
// request is an expected outcome: the flow goes on to reload, then warns instead of confirming.
// Another failure is rethrown before the second reload.
QCoro::Task<void> OfferDetailPageState::cancelDiscountRequestLifecycle(DiscountRequest request, AppUser current)
{
    QPointer<OfferDetailPageState> self = this;
    OfferDetailPageServices &detailServices = services();
    auto refreshing = loadDiscountRequestState();
    co_await refreshing;
    if (!self)
        co_return;
    auto cancelling = attempt(detailServices.cancelDiscountRequest(request, current));
    const Attempt<void> cancelled = co_await cancelling;
    if (cancelled.failure && !detailServices.isStaleDiscountRequest(cancelled.failure))
        std::rethrow_exception(cancelled.failure);
    if (!self)
        co_return;
    // Replaces what the first reload fetched with the state after the cancellation, so the message
    // below appears over current data.
    auto reloading = loadDiscountRequestState();
    co_await reloading;
    if (!self || !self->isShown())
        co_return;
    if (cancelled.failure)
        warn(QStringLiteral("discount_request_stale_state"));
    else
        inform(QStringLiteral("discount_request_cancelled_success"));
}

QCoro::Task<void> OfferDetailPageState::rejectDiscountRequestLifecycle(DiscountRequest request, AppUser current)
{
    QPointer<OfferDetailPageState> self = this;
    OfferDetailPageServices &detailServices = services();
    auto asking = detailServices.showDiscountRequestReject(view());
    const std::optional<QString> reason = co_await asking;
    // A missing reason means the question was not answered, and nothing is rejected. An empty text
    // is still a present value and goes on to the service.
    if (!reason || !self || !self->isShown())
        co_return;
    auto rejecting = detailServices.rejectDiscountRequest(*reason, request, current);
    co_await rejecting;
    if (!self)
        co_return;
    auto reloading = loadDiscountRequestState();
    co_await reloading;
    if (self && self->isShown())
        inform(QStringLiteral("discount_request_rejected_success"));
}

// Shared frame for cancelling and rejecting; lifecycle points to the member coroutine to run. One
// busy flag covers both, so neither can start while the other is under way.
QCoro::Task<void> OfferDetailPageState::updatePendingDiscountRequest(DiscountRequestLifecycle lifecycle)
{
    const std::optional<AppUser> current = user();
    if (!current || !m_pendingRequest || m_isUpdatingDiscountRequest)
        co_return;
    QPointer<OfferDetailPageState> self = this;
    setBusy(&OfferDetailPageState::m_isUpdatingDiscountRequest, true);
    // Both optionals were found filled by the guard above, and nothing was awaited since. The
    // lifecycle takes them by value, so later reloads cannot alter what it works on.
    auto updating = attempt((this->*lifecycle)(*m_pendingRequest, *current));
    const Attempt<void> updated = co_await updating;
    if (self && self->isShown())
        setBusy(&OfferDetailPageState::m_isUpdatingDiscountRequest, false);
    if (updated.failure)
        std::rethrow_exception(updated.failure);
}

QCoro::Task<void> OfferDetailPageState::cancelDiscountRequestFlow()
{
    auto cancelling = updatePendingDiscountRequest(&OfferDetailPageState::cancelDiscountRequestLifecycle);
    co_await cancelling;
}

QCoro::Task<void> OfferDetailPageState::rejectDiscountRequestFlow()
{
    auto rejecting = updatePendingDiscountRequest(&OfferDetailPageState::rejectDiscountRequestLifecycle);
    co_await rejecting;
}

} // namespace quorvalin
