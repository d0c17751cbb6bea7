// OrderDetailPageState: the page's actions and their flows, each under its busy flag.
#include "features/orders/pages/order_detail/order_detail_page_state.h"

#include "common/utils/order_production_stage_resolver.h"
#include "core/stores/app_settings.h"
#include "core/utils/detached_task.h"
#include "core/utils/ui_yield.h"
#include "features/orders/controllers/order_detail_controller.h"
#include "features/orders/models/order_copy_with.h"
#include "features/orders/pages/order_detail/order_detail_navigation_handler.h"
#include "features/orders/pages/order_detail/order_detail_optional_services.h"
#include "features/orders/pages/order_detail/order_detail_page_actions.h"
#include "features/orders/pages/order_detail/order_detail_page_services.h"
#include "features/record_access/models/record_access_sheet_config.h"
#include "platform/errors/attempt.h"

#include <optional>

namespace quorvalin {

namespace {

using OrderDetailServiceHandler = QCoro::Task<void> (OrderDetailPageServices::*)(QQuickItem *, OrderDetailController *);

// The actions the services carry out whole, with their own sheets and writes.
std::optional<OrderDetailServiceHandler> orderDetailServiceHandler(OrderDetailActionId id)
{
    // Ids outside these five give nullopt, which runHandler takes as nothing to do.
    switch (id) {
    case OrderDetailActionId::Reject: return &OrderDetailPageServices::reject;
    case OrderDetailActionId::Reactivate: return &OrderDetailPageServices::reactivate;
    case OrderDetailActionId::SetHold: return &OrderDetailPageServices::setOnHold;
    case OrderDetailActionId::ClearHold: return &OrderDetailPageServices::clearOnHold;
    case OrderDetailActionId::Cancel: return &OrderDetailPageServices::cancel;
    default: return std::nullopt;
    }
}

} // namespace

// Wraps the named member flag in three callbacks (read, write, and whether the page is shown) and
// hands them with the step to OrderDetailPageActions::runUnderFlag. The flag comes as a pointer to
// member, so each flow can name its own, such as m_isDeleting, and share this one wrapper.
QCoro::Task<void> OrderDetailPageState::runUnderFlag(bool OrderDetailPageState::*flag, std::function<QCoro::Task<void>()> step)
{
    QPointer<OrderDetailPageState> self = this;
    // Each callback tests the guarded pointer first, because the page can be destroyed while the
    // step is suspended. A destroyed page then reads as not busy and not shown, and a write to its
    // flag is dropped.
    OrderDetailPageActions::BusyFlag busy{[self, flag] { return self && (*self).*flag; },
                                         [self, flag](bool value) {
                                             if (self)
                                                 self->setFlag(flag, value);
                                         },
                                         [self] { return self && self->isShown(); }};
    auto running = OrderDetailPageActions::runUnderFlag(std::move(busy), std::move(step));
    co_await running;
}

void OrderDetailPageState::runAction(const QString &name)
{
    const std::optional<OrderDetailActionId> id = OrderDetailActionIdNames::fromName(name);
    // An unknown name, a busy page or a missing controller drops the request without a message, so
    // a second tap during a running flow is not queued.
    if (!id || isBusy() || !m_controller)
        return;
    // The flows start detached, so this returns to the caller without waiting for them to finish.
    // The named cases have a flow in this class; the default sends every other id to runHandler,
    // so Reject, for example, ends in OrderDetailPageServices::reject.
    switch (*id) {
    case OrderDetailActionId::ViewLinkedOffer: DetachedTask::start(openLinkedOfferFlow()); break;
    case OrderDetailActionId::WorkOrder: DetachedTask::start(openWorkOrderDetailFlow()); break;
    case OrderDetailActionId::Accounting: DetachedTask::start(openAccountingFlow()); break;
    case OrderDetailActionId::RequestRevision: DetachedTask::start(startRevisionFlow()); break;
    case OrderDetailActionId::OpenPendingRevision: DetachedTask::start(openPendingRevisionFlow()); break;
    case OrderDetailActionId::Approve: DetachedTask::start(approveFlow()); break;
    case OrderDetailActionId::RecordAccess: DetachedTask::start(openRecordAccessFlow()); break;
    case OrderDetailActionId::EditCustomerInfo: DetachedTask::start(editCustomerInfoFlow()); break;
    case OrderDetailActionId::Delete: DetachedTask::start(deleteFlow()); break;
    default: DetachedTask::start(runHandler(*id)); break;
    }
}

QCoro::Task<void> OrderDetailPageState::runHandler(OrderDetailActionId id)
{
    const std::optional<OrderDetailServiceHandler> handler = orderDetailServiceHandler(id);
    if (!handler)
        co_return;
    // The handler is a pointer to member, so it is called on the current services object, with
    // this page's view and controller as its arguments.
    auto running = (OrderDetailPageServices::current().*(*handler))(view(), m_controller);
    co_await running;
}

void OrderDetailPageState::openMoreActions()
{
    if (!isBusy())
        DetachedTask::start(openMoreActionsFlow());
}

// Shows the sheet, waits for the chosen action name and passes it to runAction. The choice
// therefore meets the same busy and controller checks as a direct call, made again after the sheet
// has closed.
QCoro::Task<void> OrderDetailPageState::openMoreActionsFlow()
{
    const QStringList actions = sheetActions();
    if (actions.isEmpty() || !isShown())
        co_return;
    QPointer<OrderDetailPageState> self = this;
    auto showing = OrderDetailPageServices::current().showMoreActions(view(), actions, AppSettings::instance().isDark(), m_isDeleting,
                                                                      m_isEditingCustomerInfo);
    const QString chosen = co_await showing;
    // An empty choice runs nothing. The name must also be in the list the sheet was opened with,
    // which is the copy taken before the wait and not a fresh one.
    if (!chosen.isEmpty() && self && self->isShown() && actions.contains(chosen))
        self->runAction(chosen);
}

void OrderDetailPageState::completeNextStage()
{
    if (isBusy() || !m_controller)
        return;
    DetachedTask::start(OrderDetailPageServices::current().completeNextStage(view(), m_controller));
}

void OrderDetailPageState::undoLastStage()
{
    // With no completed stage there is nothing to revert, so a count of 0 stops here before the
    // service is called.
    if (isBusy() || !m_controller || OrderProductionStageResolver::completedCount(order()) == 0)
        return;
    DetachedTask::start(OrderDetailPageServices::current().revertLastStage(view(), m_controller));
}

void OrderDetailPageState::openWorkOrderPdf()
{
    // The capability is tested here and not in the flow, so a caller that starts the flow another
    // way has to test it too.
    if (!isBusy() && resolvedCapabilities().canOpenWorkOrderPdf)
        DetachedTask::start(openWorkOrderPdfFlow());
}

QCoro::Task<void> OrderDetailPageState::approveFlow()
{
    // The controller keeps its own approving state, apart from the page's flags; testing it stops
    // a second approval from starting while one is under way.
    if (!m_controller || m_controller->isApproving())
        co_return;
    QPointer<OrderDetailPageState> self = this;
    auto approving = OrderDetailPageServices::current().approve(view(), m_controller, m_controller->linkedOffer());
    const bool approved = co_await approving;
    // The financial record is read again only after an approval that returned true, and only for a
    // page that is still shown.
    if (!approved || !self || !self->isShown())
        co_return;
    auto reloading = self->loadFinancialRecord();
    co_await reloading;
}

QCoro::Task<void> OrderDetailPageState::deleteFlow()
{
    QPointer<OrderDetailPageState> self = this;
    // The step captures the guarded pointer and not this, and tests it again after each wait,
    // since the page may have gone in between.
    auto step = [self]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        auto deleting = OrderDetailNavigationHandler::confirmAndDelete(self->view(), self->m_controller, [self] { return self && self->isShown(); });
        const bool deleted = co_await deleting;
        // The page asks to be closed only when the deletion reports true; any other result leaves
        // it open on the same order.
        if (deleted && self && self->isShown())
            Q_EMIT self->closeRequested();
    };
    auto running = runUnderFlag(&OrderDetailPageState::m_isDeleting, step);
    co_await running;
}

QCoro::Task<void> OrderDetailPageState::openWorkOrderPdfFlow()
{
    QPointer<OrderDetailPageState> self = this;
    auto step = [self]() -> QCoro::Task<void> {
        const OrderDetailOptionalServices services = OrderDetailOptionalServices::current();
        // Both services are optional and both are needed: without the one that opens the export,
        // the exported file would have nowhere to go, so nothing is produced.
        if (!self || !services.exportWorkshopPdf || !services.openPdfExport)
            co_return;
        // One turn of the event loop so that the tile's spinner is drawn before the export.
        auto yielding = yieldToUi();
        co_await yielding;
        if (!self)
            co_return;
        // The order is read after the yield, so the export gets the one the page holds at that
        // moment.
        auto exporting = services.exportWorkshopPdf(self->order());
        const QVariant exported = co_await exporting;
        // An invalid QVariant means there is no export to open. A page that was left during the
        // export does not open one either.
        if (!exported.isValid() || !self || !self->isShown())
            co_return;
        auto opening = services.openPdfExport(self->view(), exported);
        co_await opening;
    };
    auto running = runUnderFlag(&OrderDetailPageState::m_isProducingPdf, step);
    co_await running;
}

QCoro::Task<void> OrderDetailPageState::openWorkOrderDetailFlow()
{
    QPointer<OrderDetailPageState> self = this;
    auto step = [self]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        auto opening = OrderDetailNavigationHandler::openWorkOrderDetail(self->view(), self->order());
        co_await opening;
    };
    auto running = runUnderFlag(&OrderDetailPageState::m_isOpeningWorkOrder, step);
    co_await running;
}

QCoro::Task<void> OrderDetailPageState::openAccountingFlow()
{
    QPointer<OrderDetailPageState> self = this;
    auto step = [self]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        // The financial record is handed over as the page holds it now; it is not loaded again
        // first.
        auto opening = OrderDetailNavigationHandler::openAccountingDetail(self->view(), self->m_financialRecord, self->order());
        co_await opening;
    };
    auto running = runUnderFlag(&OrderDetailPageState::m_isOpeningAccounting, step);
    co_await running;
}

QCoro::Task<void> OrderDetailPageState::editCustomerInfoFlow()
{
    // Tested before the flag is raised, so that an order without a linked offer never shows as
    // being edited. The step tests the same again because it dereferences the offer itself.
    if (!m_controller || !m_controller->linkedOffer())
        co_return;
    QPointer<OrderDetailPageState> self = this;
    auto step = [self]() -> QCoro::Task<void> {
        if (!self || !self->m_controller || !self->m_controller->linkedOffer())
            co_return;
        auto editing = OrderDetailNavigationHandler::openEditCustomerInfo(self->view(), *self->m_controller->linkedOffer(), self->order(),
                                                                         [self] { return self && self->isShown(); });
        const std::optional<Offer> saved = co_await editing;
        if (!saved || !self || !self->isShown())
            co_return;
        // The saved offer goes into the controller before the order is read, so the page already
        // has the new offer while it waits for the order.
        self->m_controller->replaceLinkedOffer(saved);
        // The offer's edit carried the customer to its orders: this order is read again.
        auto reading = OrderDetailPageServices::current().getOrder(self->order().id());
        const std::optional<Order> updated = co_await reading;
        if (!self || !self->isShown())
            co_return;
        // When the read returns no order the present one stays, and the financial record is still
        // loaded again below.
        if (updated)
            self->m_controller->replaceOrder(*updated);
        auto reloading = self->loadFinancialRecord();
        co_await reloading;
    };
    auto running = runUnderFlag(&OrderDetailPageState::m_isEditingCustomerInfo, step);
    co_await running;
}

QCoro::Task<void> OrderDetailPageState::startRevisionFlow()
{
    QPointer<OrderDetailPageState> self = this;
    auto step = [self]() -> QCoro::Task<void> {
        const OrderDetailOptionalServices services = OrderDetailOptionalServices::current();
        if (!self || !services.launchRevisionRequest)
            co_return;
        auto launching = services.launchRevisionRequest(self->view(), self->order());
        co_await launching;
        if (!self || !self->isShown())
            co_return;
        // The launch returns no result, so the revisions are loaded again whether or not a request
        // was made.
        auto reloading = self->loadRevisions();
        co_await reloading;
    };
    auto running = runUnderFlag(&OrderDetailPageState::m_isRevisionBusy, step);
    co_await running;
}

// Raises and lowers the revision flag itself instead of going through runUnderFlag. Both waits are
// wrapped in attempt, which keeps an exception as a value, so the flag can be lowered before the
// failure is thrown on to the caller.
QCoro::Task<void> OrderDetailPageState::openPendingRevisionFlow()
{
    const OrderDetailOptionalServices services = OrderDetailOptionalServices::current();
    if (!m_pendingRevision || !isShown() || !services.openPendingRevision)
        co_return;
    QPointer<OrderDetailPageState> self = this;
    setFlag(&OrderDetailPageState::m_isRevisionBusy, true);
    // The service can call this while the revision is open, or after the page has gone, hence the
    // test of the pointer on each call.
    const auto replaced = [self](const Order &order) {
        if (self && self->m_controller)
            self->m_controller->replaceOrder(order);
    };
    auto opening = attempt(services.openPendingRevision(view(), m_controller, replaced, *m_pendingRevision));
    const Attempt<void> opened = co_await opening;
    std::exception_ptr failure = opened.failure;
    // The revisions are loaded again only if opening succeeded. A failure of that load takes the
    // same way out as a failure of the opening.
    if (!failure && self && self->isShown()) {
        auto reloading = attempt(self->loadRevisions());
        const Attempt<void> reloaded = co_await reloading;
        failure = reloaded.failure;
    }
    if (self && self->isShown())
        self->setFlag(&OrderDetailPageState::m_isRevisionBusy, false);
    // This has to stay last: rethrown any earlier, the exception would skip the lowering of the
    // flag and leave a shown page busy.
    if (failure)
        std::rethrow_exception(failure);
}

void OrderDetailPageState::openRevisionAt(int index)
{
    // Before the linked offer has loaded a tapped revision does not open.
    if (isBusy() || !m_controller || !m_controller->hasLinkedOffer() || !OrderDetailOptionalServices::current().openRevisionFromHistory
        || index < 0 || index >= static_cast<int>(m_revisions.size()))
        return;
    // The index has passed the range test above: with three revisions, 0 to 2 open and -1 or 3 do
    // nothing. The flow takes its revision by value, so it keeps its own copy when m_revisions is
    // loaded anew during the wait.
    DetachedTask::start(openRevisionFlow(m_revisions.at(static_cast<std::size_t>(index))));
}

QCoro::Task<void> OrderDetailPageState::openRevisionFlow(OrderRevision revision)
{
    const OrderDetailOptionalServices services = OrderDetailOptionalServices::current();
    QPointer<OrderDetailPageState> self = this;
    const auto replaced = [self](const Order &order) {
        if (self && self->m_controller)
            self->m_controller->replaceOrder(order);
    };
    auto opening = services.openRevisionFromHistory(view(), m_controller, m_controller->linkedOffer(), replaced, order(), std::move(revision));
    co_await opening;
    if (!self || !self->isShown())
        co_return;
    // Whatever was done with the revision, the list is read again once it closes, as long as the
    // page is still shown.
    auto reloading = self->loadRevisions();
    co_await reloading;
}

QCoro::Task<void> OrderDetailPageState::openLinkedOfferFlow()
{
    // An order with no linked offer loaded has nothing to open; the test also guards the
    // dereference below.
    if (!m_controller || !m_controller->linkedOffer())
        co_return;
    auto opening = OrderDetailNavigationHandler::openLinkedOffer(view(), *m_controller->linkedOffer(), order());
    co_await opening;
}

QCoro::Task<void> OrderDetailPageState::openRecordAccessFlow()
{
    // This reference is used only to fill the config, before the first wait, so an order replaced
    // while the sheet is open does not matter to it.
    const Order &current = order();
    QPointer<OrderDetailPageState> self = this;
    // The active source offer's id comes first; the order's plain source offer id stands in when
    // there is none.
    const QString offerId = current.activeSourceOfferId().value_or(current.sourceOfferId());
    RecordAccessSheetConfig config(RecordAccessTarget::Order, current.id(), current.createdByUserId(), current.visibleToUserIds(), offerId,
                                   [self](const QStringList &written) {
                                       if (self && self->isShown())
                                           self->adoptVisibleToUserIds(written);
                                   });
    auto showing = OrderDetailPageServices::current().showRecordAccess(view(), std::move(config));
    co_await showing;
}

// Puts the ids the access sheet has written into the order the page holds, by replacing it with a
// copy that differs only in that list. No read of the order is started here.
void OrderDetailPageState::adoptVisibleToUserIds(const QStringList &ids)
{
    if (!m_controller)
        return;
    OrderReplacements replacements;
    replacements.visibleToUserIds = ids;
    m_controller->replaceOrder(OrderCopyWith::copyWith(order(), replacements));
}

} // namespace quorvalin
