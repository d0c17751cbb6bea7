// OfferDetailPageState: the page's actions and their flows (PDF, pricing and customer edits,
// orders, deletion, record access, the more-actions sheet).
#include "features/offers/pages/offer_detail/offer_detail_page_state.h"

#include "core/stores/app_settings.h"
#include "core/utils/detached_task.h"
#include "features/offers/models/offer_copy_with.h"
#include "features/offers/pages/offer_detail/offer_detail_navigation_handler.h"
#include "features/offers/pages/offer_detail/offer_detail_page_services.h"
#include "features/offers/utils/offer_detail_capabilities.h"
#include "features/offers/utils/offer_edit_policy.h"
#include "features/record_access/models/record_access_sheet_config.h"
#include "platform/errors/attempt.h"

namespace quorvalin {

namespace {

// The other starts in this file hand DetachedTask::start() a Task<void>, so this awaits the bool
// and drops it. An exception still passes through the await to whoever runs the task.
QCoro::Task<void> detailDropResult(QCoro::Task<bool> task)
{
    co_await task;
}

} // namespace

void OfferDetailPageState::openPdf()
{
    DetachedTask::start(openPdfFlow());
}

void OfferDetailPageState::openEditPricing()
{
    DetachedTask::start(openEditPricingFlow(std::nullopt));
}

void OfferDetailPageState::completeDiscountRequest()
{
    // Without a pending request there is nothing to complete. The flow gets a copy, so it keeps
    // the request even if a reload replaces m_pendingRequest; openEditPricing() passes nullopt
    // instead.
    if (m_pendingRequest)
        DetachedTask::start(openEditPricingFlow(m_pendingRequest));
}

void OfferDetailPageState::openEditCustomerInfo()
{
    DetachedTask::start(openEditCustomerInfoFlow());
}

void OfferDetailPageState::requestDiscount()
{
    DetachedTask::start(detailDropResult(requestDiscountFlow()));
}

void OfferDetailPageState::cancelDiscountRequest()
{
    DetachedTask::start(cancelDiscountRequestFlow());
}

void OfferDetailPageState::rejectDiscountRequest()
{
    DetachedTask::start(rejectDiscountRequestFlow());
}

void OfferDetailPageState::openCreateOrder()
{
    DetachedTask::start(openCreateOrderFlow());
}

void OfferDetailPageState::openLinkedOrders()
{
    DetachedTask::start(openLinkedOrdersFlow());
}

void OfferDetailPageState::confirmDelete()
{
    DetachedTask::start(confirmDeleteFlow());
}

void OfferDetailPageState::openRecordAccess()
{
    DetachedTask::start(openRecordAccessFlow());
}

void OfferDetailPageState::openMoreActions()
{
    DetachedTask::start(openMoreActionsFlow());
}

// Compares against the strings actionName() returns for the five ids resolveLayout() can put in
// the sheet, so both sides have to change together. A name without a branch does nothing.
void OfferDetailPageState::runSheetAction(const QString &action)
{
    if (action == QStringLiteral("delete"))
        confirmDelete();
    else if (action == QStringLiteral("editCustomerInfo"))
        openEditCustomerInfo();
    else if (action == QStringLiteral("editPricing"))
        openEditPricing();
    else if (action == QStringLiteral("requestDiscount"))
        requestDiscount();
    else if (action == QStringLiteral("recordAccess"))
        openRecordAccess();
}

QCoro::Task<void> OfferDetailPageState::openMoreActionsFlow()
{
    const QStringList actions = sheetActions();
    if (actions.isEmpty() || !isShown())
        co_return;
    // The page can be destroyed while the sheet is open. The QPointer turns null then, which this
    // does not, so these flows test it after an await before they use members again.
    QPointer<OfferDetailPageState> self = this;
    // Read before the sheet opens. The delete, customer and pricing flows test the same flags
    // again on entry, so choosing one that is already running has no effect.
    const OfferDetailMoreActionsSheet::BusyFlags busy{m_isDeleting, m_isEditingCustomerInfo, m_isEditingPricing};
    auto showing = services().showMoreActions(view(), actions, AppSettings::instance().isDark(), busy);
    const QString chosen = co_await showing;
    if (!chosen.isEmpty() && self && self->isShown())
        runSheetAction(chosen);
}

void OfferDetailPageState::adoptVisibleToUserIds(const QStringList &ids)
{
    setOffer(OfferCopyWith::withVisibleToUserIds(m_offer, ids));
}

QCoro::Task<void> OfferDetailPageState::openPdfFlow()
{
    // Test and setBusy() have no suspension point between them, so a second tap finds the flag set
    // and returns instead of opening the PDF twice.
    if (m_isOpeningPdf)
        co_return;
    QPointer<OfferDetailPageState> self = this;
    setBusy(&OfferDetailPageState::m_isOpeningPdf, true);
    // attempt() hands back an exception as a value, so the busy flag can be cleared before the
    // failure is rethrown. With a plain co_await an exception would leave the flow here and the
    // flag would stay set.
    auto opening = attempt(services().openPdfWithArchiveOnce(view(), m_offer));
    const Attempt<std::optional<Offer>> opened = co_await opening;
    if (self) {
        setBusy(&OfferDetailPageState::m_isOpeningPdf, false);
        // The outer optional tells whether the call yielded a result, the inner one whether that
        // result holds an offer; m_offer is replaced only with both.
        if (opened.value && *opened.value && isShown())
            setOffer(**opened.value);
    }
    if (opened.failure)
        std::rethrow_exception(opened.failure);
}

// Offer and request come by value because the coroutine outlives the call; its own copies stay
// valid while m_offer or m_pendingRequest changes.
QCoro::Task<std::optional<Offer>> OfferDetailPageState::navigateToEditPricing(bool hasActiveLinkedOrder, Offer offer,
                                                                              std::optional<DiscountRequest> request)
{
    QPointer<OfferDetailPageState> self = this;
    OfferEditPricingOptions options;
    options.discountRequest = std::move(request);
    options.hasPendingRequest = m_pendingRequest.has_value();
    // Holds the QPointer rather than this, so a question asked after the page is gone is answered
    // with false.
    options.isShown = [self] { return self && self->isShown(); };
    auto editing = OfferDetailNavigationHandler::openEditPricing(m_presence.view(), std::move(offer), hasActiveLinkedOrder,
                                                                 std::move(options));
    const std::optional<Offer> saved = co_await editing;
    co_return saved;
}

QCoro::Task<void> OfferDetailPageState::openEditPricingFlow(std::optional<DiscountRequest> request)
{
    if (m_isEditingPricing)
        co_return;
    QPointer<OfferDetailPageState> self = this;
    setBusy(&OfferDetailPageState::m_isEditingPricing, true);
    auto editing = attempt(navigateToEditPricing(hasActiveLinkedOrder(), m_offer, std::move(request)));
    const Attempt<std::optional<Offer>> edited = co_await editing;
    // One variable carries the failure of either step, the edit or the reload, so that both leave
    // through the same exit after the flag is cleared.
    std::exception_ptr failure = edited.failure;
    if (self && !failure && edited.value && *edited.value && isShown()) {
        setOffer(**edited.value);
        auto reloading = attempt(loadDiscountRequestState());
        const Attempt<void> reloaded = co_await reloading;
        failure = reloaded.failure;
    }
    if (self)
        setBusy(&OfferDetailPageState::m_isEditingPricing, false);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<std::optional<Offer>> OfferDetailPageState::navigateToEditCustomer(bool hasActiveLinkedOrder, Offer offer)
{
    QPointer<OfferDetailPageState> self = this;
    // The policy is asked again at the moment of editing. A user who may not edit gets a warning,
    // and the caller sees the same nullopt as when nothing was saved.
    if (!OfferEditPolicy::canEditOfferCustomerInfo(offer, user())) {
        if (isShown())
            warn(QStringLiteral("edit_offer_customer_blocked"));
        co_return std::nullopt;
    }
    auto opening = services().openEditCustomer(view(), offer, hasActiveLinkedOrder);
    const std::optional<Offer> saved = co_await opening;
    // A saved offer is also dropped when the page is gone or hidden, so the caller then neither
    // replaces m_offer nor reloads the orders.
    if (!saved || !self || !self->isShown())
        co_return std::nullopt;
    inform(QStringLiteral("edit_offer_customer_save_success"));
    co_return saved;
}

QCoro::Task<void> OfferDetailPageState::openEditCustomerInfoFlow()
{
    if (m_isEditingCustomerInfo)
        co_return;
    QPointer<OfferDetailPageState> self = this;
    setBusy(&OfferDetailPageState::m_isEditingCustomerInfo, true);
    auto editing = attempt(navigateToEditCustomer(hasActiveLinkedOrder(), m_offer));
    const Attempt<std::optional<Offer>> edited = co_await editing;
    std::exception_ptr failure = edited.failure;
    if (self && !failure && edited.value && *edited.value && isShown()) {
        setOffer(**edited.value);
        auto reloading = attempt(loadLinkedOrders());
        const Attempt<void> reloaded = co_await reloading;
        failure = reloaded.failure;
    }
    if (self)
        setBusy(&OfferDetailPageState::m_isEditingCustomerInfo, false);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> OfferDetailPageState::openCreateOrderFlow()
{
    // The same rule as the enabled order button, asked again for a stale screen.
    const OfferDetailCapabilities caps = OfferDetailCapabilities::resolve(m_linkedOrders, m_offer, m_pendingRequest, user());
    if (!caps.isCreateOrderEnabled)
        co_return;
    QPointer<OfferDetailPageState> self = this;
    // No result is read from this call, so the linked orders are reloaded afterwards whether or
    // not an order was created. loadLinkedOrders() itself discards the outcome if the page is no
    // longer shown.
    auto opening = services().openCreateOrder(view(), m_offer);
    co_await opening;
    if (!self)
        co_return;
    auto reloading = loadLinkedOrders();
    co_await reloading;
}

QCoro::Task<void> OfferDetailPageState::openLinkedOrder(Order order)
{
    QPointer<OfferDetailPageState> self = this;
    // The page test comes first, so a hidden page never reaches the service. When
    // showLinkedOrderInComposition() returns true, no detail page is opened and nothing is
    // reloaded.
    if (!isShown() || services().showLinkedOrderInComposition(view(), order))
        co_return;
    auto opening = services().openOrderDetail(view(), order);
    co_await opening;
    if (!self)
        co_return;
    auto reloading = loadLinkedOrders();
    co_await reloading;
}

QCoro::Task<void> OfferDetailPageState::openLinkedOrdersFlow()
{
    const OfferDetailCapabilities caps = OfferDetailCapabilities::resolve(m_linkedOrders, m_offer, m_pendingRequest, user());
    if (caps.activeLinkedOrders.empty())
        co_return;
    // A single active order opens without the picker: of three linked orders with two inactive,
    // the remaining one is opened at once.
    if (caps.activeLinkedOrders.size() == 1) {
        auto opening = openLinkedOrder(caps.activeLinkedOrders.front());
        co_await opening;
        co_return;
    }
    if (!isShown())
        co_return;
    QPointer<OfferDetailPageState> self = this;
    auto picking = services().pickLinkedOrder(view(), caps.activeLinkedOrders);
    const std::optional<Order> picked = co_await picking;
    if (!picked || !self || !self->isShown())
        co_return;
    auto opening = openLinkedOrder(*picked);
    co_await opening;
}

QCoro::Task<bool> OfferDetailPageState::confirmAndDelete()
{
    QPointer<OfferDetailPageState> self = this;
    OfferDetailPageServices &detailServices = services();
    // Every linked order counts, cancelled ones too: the orders keep pointing at the offer.
    if (!m_linkedOrders.empty()) {
        warn(QStringLiteral("offer_delete_blocked_by_order"));
        co_return false;
    }
    auto asking = detailServices.confirmDelete(view());
    const bool confirmed = co_await asking;
    if (!confirmed || !self || !self->isShown())
        co_return false;
    // A false result gets the same message as the check above, since m_linkedOrders is only as
    // recent as its last load.
    auto deleting = detailServices.deleteOffer(m_offer);
    const bool deleted = co_await deleting;
    if (!self || !self->isShown())
        co_return deleted;
    if (!deleted) {
        warn(QStringLiteral("offer_delete_blocked_by_order"));
        co_return false;
    }
    detailServices.successHaptic();
    // The signal comes last because a receiver may close or destroy the page. Nothing after it
    // here uses a member, and confirmDeleteFlow() goes through its own QPointer.
    Q_EMIT closeRequested();
    co_return true;
}

QCoro::Task<void> OfferDetailPageState::confirmDeleteFlow()
{
    if (m_isDeleting)
        co_return;
    QPointer<OfferDetailPageState> self = this;
    // Set before the question is asked, so a second tap cannot stack another confirmation on the
    // first.
    setBusy(&OfferDetailPageState::m_isDeleting, true);
    auto deleting = attempt(confirmAndDelete());
    const Attempt<bool> deleted = co_await deleting;
    if (self && self->isShown())
        setBusy(&OfferDetailPageState::m_isDeleting, false);
    if (deleted.failure)
        std::rethrow_exception(deleted.failure);
}

QCoro::Task<void> OfferDetailPageState::openRecordAccessFlow()
{
    QPointer<OfferDetailPageState> self = this;
    // The config takes this callback along into the sheet, where it may run after the page is
    // gone; the QPointer turns such a late write into a no-op.
    RecordAccessSheetConfig config(RecordAccessTarget::Offer, m_offer.id(), m_offer.createdByUserId(), m_offer.visibleToUserIds(), std::nullopt,
                                   [self](const QStringList &written) {
                                       if (self && self->isShown())
                                           self->adoptVisibleToUserIds(written);
                                   });
    auto showing = services().showRecordAccess(view(), std::move(config));
    co_await showing;
}

} // namespace quorvalin
