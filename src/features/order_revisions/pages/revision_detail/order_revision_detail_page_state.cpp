/*
 * Holds what the revision detail page shows and runs its actions. The inputs are set before
 * componentComplete, which freezes them, builds the controller and starts the first load; from
 * then on the getters compute rows, links and actions from the current fields whenever
 * displayChanged is emitted. Actions run as detached coroutines that take the handler from the
 * page, await it and look at self and isShown() again before touching the page. m_busy keeps the
 * workflow steps from overlapping, and m_closed lets the page finish only once.
 */
#include "features/order_revisions/pages/revision_detail/order_revision_detail_page_state.h"

#include "core/stores/app_settings.h"
#include "core/utils/detached_task.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/offers/models/offer_detail_info_row.h"
#include "features/order_revisions/controllers/order_revision_controller.h"
#include "features/order_revisions/models/order_revision_status.h"
#include "features/order_revisions/pages/revision_detail/order_revision_detail_handler.h"
#include "features/order_revisions/utils/order_revision_detail_display.h"
#include "features/order_revisions/widgets/order_revision_detail_more_actions_sheet.h"
#include "platform/errors/attempt.h"

#include <QVariantMap>

#include <exception>
#include <utility>

namespace quorvalin {

namespace {

// These values go out as the kind of each entry in offerLinks() and come back through openOffer(),
// so both sides have to use the same constants.
const QString kBaselineLink = QStringLiteral("baseline");
const QString kRevisionLink = QStringLiteral("revision");

} // namespace

OrderRevisionDetailPageState::OrderRevisionDetailPageState(QObject *parent) : QObject(parent)
{
    // Binding to the controller's property keeps m_currentUser current without a signal
    // connection. The notifier works only as long as the object returned by addNotifier exists,
    // which is why it is kept in a member.
    m_currentUser.setBinding(AuthController::instance().bindableCurrentUser().makeBinding());
    // The capabilities follow whoever is signed in now.
    m_userNotifier = m_currentUser.addNotifier([this] { Q_EMIT displayChanged(); });
    // The comparison rows are built with the number language code, so a change there means they
    // have to be read again.
    connect(&AppSettings::instance(), &AppSettings::numberLangCodeChanged, this, &OrderRevisionDetailPageState::displayChanged);
    connect(&AppSettings::instance(), &AppSettings::localeChanged, this, &OrderRevisionDetailPageState::displayChanged);
}

OrderRevisionDetailPageState::~OrderRevisionDetailPageState() = default;

void OrderRevisionDetailPageState::componentComplete()
{
    // From here on the input setters ignore their calls, because the controller below is built
    // from the order and callbacks as they are now.
    m_started = true;
    // Later steps replace only the shown revision; m_revision keeps the one the page was opened
    // with.
    m_shownRevision = m_revision;
    // The handler has to be in place before the next two steps: the controller takes its workflow
    // services from it, and the load reads through it. Keeping the pointer also means that a later
    // setInstance() does not change this page.
    m_handler = OrderRevisionDetailHandler::shared();
    m_controller = std::make_shared<OrderRevisionController>(m_order, m_callbacks.onOrderUpdated, m_handler->workflowServices());
    Q_EMIT displayChanged();
    DetachedTask::start(load(Self(this), m_handler, true));
}

void OrderRevisionDetailPageState::setView(QQuickItem *view)
{
    if (m_presence.setView(view))
        Q_EMIT viewChanged();
}

void OrderRevisionDetailPageState::setOrderVariant(const QVariant &order)
{
    // Order has no default value, which QVariant::value needs: read the held one directly.
    if (m_started || order.metaType() != QMetaType::fromType<Order>())
        return;
    // The cast from a void pointer checks nothing itself; the meta type comparison above is what
    // makes it valid.
    m_order = *static_cast<const Order *>(order.constData());
    Q_EMIT inputsChanged();
}

void OrderRevisionDetailPageState::setRevisionVariant(const QVariant &revision)
{
    if (m_started || !revision.canConvert<OrderRevision>())
        return;
    m_revision = revision.value<OrderRevision>();
    Q_EMIT inputsChanged();
}

void OrderRevisionDetailPageState::setCallbacksVariant(const QVariant &callbacks)
{
    if (m_started || !callbacks.canConvert<OrderRevisionDetailPageCallbacks>())
        return;
    m_callbacks = callbacks.value<OrderRevisionDetailPageCallbacks>();
    Q_EMIT inputsChanged();
}

// Hands out a copy, so a coroutine can carry the user across an await even if someone else signs
// in meanwhile.
std::optional<AppUser> OrderRevisionDetailPageState::user() const
{
    const std::shared_ptr<const AppUser> current = m_currentUser.value();
    if (!current)
        return std::nullopt;
    return *current;
}

// Resolved anew on each call and not cached, so emitting displayChanged is enough after a change
// to the revision, its offer or the user.
OrderRevisionDetailCapabilities OrderRevisionDetailPageState::capabilities() const
{
    return OrderRevisionDetailCapabilities::resolve(m_order, m_shownRevision, m_revisionOffer, user());
}

// The primary buttons and the sheet entries both come from this one layout, so the two getters
// below split the same decision.
OrderRevisionDetailActionLayout OrderRevisionDetailPageState::actionLayout() const
{
    return OrderRevisionDetailActionLayout::resolve(capabilities(), m_shownRevision);
}

QVariantList OrderRevisionDetailPageState::statusRows() const
{
    return OfferDetailInfoRow::toVariantList(OrderRevisionDetailDisplay::statusRows(m_shownRevision));
}

// This getter and the two after it make the same comparison and each take one list from it. The
// baseline is one side and the revision with its offer the other; the pricing capability is passed
// in so that the display code can take it into account.
QVariantList OrderRevisionDetailPageState::originalOrderRows() const
{
    return OfferDetailInfoRow::toVariantList(OrderRevisionDetailDisplay::comparisonRows(m_baselineOffer, capabilities().canViewRevisionPricing,
                                                                                       AppSettings::instance().numberLangCode(),
                                                                                       m_shownRevision, m_revisionOffer)
                                                 .originalOrderRows);
}

QVariantList OrderRevisionDetailPageState::revisedOrderRows() const
{
    return OfferDetailInfoRow::toVariantList(OrderRevisionDetailDisplay::comparisonRows(m_baselineOffer, capabilities().canViewRevisionPricing,
                                                                                       AppSettings::instance().numberLangCode(),
                                                                                       m_shownRevision, m_revisionOffer)
                                                 .revisedOrderRows);
}

QVariantList OrderRevisionDetailPageState::operationalCostRows() const
{
    return OfferDetailInfoRow::toVariantList(OrderRevisionDetailDisplay::comparisonRows(m_baselineOffer, capabilities().canViewRevisionPricing,
                                                                                       AppSettings::instance().numberLangCode(),
                                                                                       m_shownRevision, m_revisionOffer)
                                                 .operationalCostRows);
}

QVariantList OrderRevisionDetailPageState::offerLinks() const
{
    // Without the capability there are no links, even when both offers are loaded.
    if (!capabilities().canViewRevisionOffer)
        return {};
    QVariantList links;
    if (m_baselineOffer) {
        // Revision number 1 gets the label for the original offer; from number 2 on it is the one
        // for the baseline offer.
        links.append(QVariantMap{{QStringLiteral("kind"), kBaselineLink},
                                 {QStringLiteral("labelKey"), m_shownRevision.revisionNumber() > 1
                                                                  ? QStringLiteral("order_revision_view_baseline_offer")
                                                                  : QStringLiteral("order_revision_view_original_offer")},
                                 {QStringLiteral("subtitle"), m_baselineOffer->offerNumber()}});
    }
    if (m_revisionOffer) {
        // The offer number recorded on the revision comes first, and the loaded offer's own number
        // only fills in when there is none.
        links.append(QVariantMap{{QStringLiteral("kind"), kRevisionLink},
                                 {QStringLiteral("labelKey"), QStringLiteral("order_revision_view_offer")},
                                 {QStringLiteral("subtitle"), m_shownRevision.revisionOfferNumber().value_or(m_revisionOffer->offerNumber())}});
    }
    return links;
}

QStringList OrderRevisionDetailPageState::primaryActions() const
{
    return OrderRevisionDetailActionNames::names(actionLayout().primaryActions);
}

QStringList OrderRevisionDetailPageState::sheetActions() const
{
    return OrderRevisionDetailActionNames::names(actionLayout().sheetActions);
}

// Takes the names that primaryActions() and sheetActions() give out. An unknown name does nothing,
// and close is the one action that completes right here instead of starting a coroutine.
void OrderRevisionDetailPageState::runAction(const QString &action)
{
    if (!m_started || !isShown())
        return;
    namespace Names = OrderRevisionDetailActionNames;
    if (action == Names::name(OrderRevisionDetailActionId::close))
        finish(QVariant());
    else if (action == Names::name(OrderRevisionDetailActionId::approve))
        DetachedTask::start(approve(Self(this)));
    else if (action == Names::name(OrderRevisionDetailActionId::reject))
        DetachedTask::start(reject(Self(this)));
    else if (action == Names::name(OrderRevisionDetailActionId::cancel))
        DetachedTask::start(cancel(Self(this)));
    else if (action == Names::name(OrderRevisionDetailActionId::createOffer))
        DetachedTask::start(createOffer(Self(this)));
    else if (action == Names::name(OrderRevisionDetailActionId::editPricing))
        DetachedTask::start(editPricing(Self(this)));
}

void OrderRevisionDetailPageState::openOffer(const QString &kind)
{
    if (!m_started || !isShown())
        return;
    // Any kind other than the baseline one selects the revision offer. The chosen offer is copied
    // into the flow, which replaces m_revisionOffer when it reloads.
    const std::optional<Offer> &offer = kind == kBaselineLink ? m_baselineOffer : m_revisionOffer;
    if (!offer)
        return;
    DetachedTask::start(openOfferFlow(Self(this), *offer));
}

void OrderRevisionDetailPageState::showMoreActions()
{
    if (!m_started || !isShown())
        return;
    DetachedTask::start(moreActions(Self(this)));
}

void OrderRevisionDetailPageState::markGone()
{
    // Marks the page closed without emitting finished, so a step that ends later cannot report a
    // result for a page that is gone.
    m_closed = true;
    m_presence.markGone();
}

void OrderRevisionDetailPageState::finish(const QVariant &result)
{
    if (m_closed)
        return;
    // Set before the signal, so a second finish() made while finished is being handled returns at
    // once.
    m_closed = true;
    Q_EMIT finished(result);
}

void OrderRevisionDetailPageState::setBusy(bool busy)
{
    m_busy.setValue(busy);
}

// Needs a live self on entry. The revision offer comes first because the baseline is resolved from
// it. withFlag is true for the first load only; createOffer passes false, since the busy flag
// already covers its reload.
QCoro::Task<void> OrderRevisionDetailPageState::load(Self self, Handler handler, bool withFlag)
{
    if (withFlag)
        self->m_loading.setValue(true);
    // This step emits displayChanged itself, so the revision offer can appear while the baseline
    // is still being resolved.
    auto reloading = reloadRevisionOffer(self, handler);
    co_await reloading;
    if (!self || !self->isShown())
        co_return;
    auto resolving = handler->resolveBaselineOffer(self->m_order, self->m_shownRevision, self->m_revisionOffer);
    const std::optional<Offer> baseline = co_await resolving;
    if (!self || !self->isShown())
        co_return;
    self->m_baselineOffer = baseline;
    if (withFlag)
        self->m_loading.setValue(false);
    Q_EMIT self->displayChanged();
}

// Reads the offer of the shown revision, so a new revision has to be stored before the call. A
// result of none is stored too and clears the former offer.
QCoro::Task<void> OrderRevisionDetailPageState::reloadRevisionOffer(Self self, Handler handler)
{
    auto loading = handler->loadRevisionOffer(self->m_shownRevision);
    const std::optional<Offer> offer = co_await loading;
    if (!self || !self->isShown())
        co_return;
    self->m_revisionOffer = offer;
    Q_EMIT self->displayChanged();
}

QCoro::Task<void> OrderRevisionDetailPageState::refreshOrderIfPricingMayHaveChanged(Self self, Handler handler)
{
    // Only for an approved revision is the order read again; with any other status the callback is
    // not called.
    if (self->m_shownRevision.status() != OrderRevisionStatus::approved)
        co_return;
    auto loading = handler->loadUpdatedOrder(self->m_order.id(), self->user());
    const std::optional<Order> order = co_await loading;
    if (!self || !self->isShown() || !order)
        co_return;
    // The fresh order goes to the callback only. With nobody signed in, the load gives none and
    // this is not reached.
    if (self->m_callbacks.onOrderUpdated)
        self->m_callbacks.onOrderUpdated(*order);
}

QCoro::Task<void> OrderRevisionDetailPageState::approve(Self self)
{
    if (self->busy())
        co_return;
    // Set before the first await, so a second approval started meanwhile stops at the check above.
    self->setBusy(true);
    const Handler handler = self->m_handler;
    // attempt() turns an exception into a value, so the busy flag can be cleared before the
    // failure is rethrown at the end. The value may be read only when failure is null; the second
    // dereference then opens the optional order inside it.
    auto approving = attempt(handler->approve(self->m_controller, self->m_shownRevision));
    const Attempt<std::optional<Order>> approved = co_await approving;
    if (self && self->isShown()) {
        self->setBusy(false);
        if (!approved.failure) {
            if (*approved.value)
                self->finish(QVariant::fromValue(**approved.value));
            else
                handler->showApproveFailed(self->view());
        }
    }
    if (approved.failure)
        std::rethrow_exception(approved.failure);
}

QCoro::Task<void> OrderRevisionDetailPageState::reject(Self self)
{
    if (self->busy())
        co_return;
    const Handler handler = self->m_handler;
    auto asking = handler->askRejectReason(self->view());
    const std::optional<QString> reason = co_await asking;
    // Busy is checked again because it is not set while the sheet is open, so another step may
    // have started in the meantime.
    if (!reason || !self || !self->isShown() || self->busy())
        co_return;
    self->setBusy(true);
    auto rejecting = attempt(handler->reject(self->m_controller, *reason, self->m_shownRevision));
    const Attempt<std::optional<OrderRevision>> rejected = co_await rejecting;
    if (self && self->isShown()) {
        self->setBusy(false);
        if (!rejected.failure && *rejected.value) {
            // Unlike an approval, a rejection keeps the page open and shows the rejected revision
            // with the actions that now apply.
            self->m_shownRevision = **rejected.value;
            Q_EMIT self->displayChanged();
        }
    }
    if (rejected.failure)
        std::rethrow_exception(rejected.failure);
}

QCoro::Task<void> OrderRevisionDetailPageState::cancel(Self self)
{
    if (self->busy())
        co_return;
    const Handler handler = self->m_handler;
    auto asking = handler->confirmCancel(self->view(), self->m_shownRevision.isGrouped(), self->m_shownRevision.status());
    const bool confirmed = co_await asking;
    // As in reject, the question is asked before busy is set, so the page and the flag are both
    // checked again after the answer.
    if (!confirmed || !self || !self->isShown() || self->busy())
        co_return;
    self->setBusy(true);
    auto cancelling = attempt(handler->cancelConfirmed(self->m_controller, self->m_shownRevision));
    const Attempt<std::optional<OrderRevisionCancelResult>> cancelled = co_await cancelling;
    if (self && self->isShown()) {
        self->setBusy(false);
        if (!cancelled.failure && *cancelled.value) {
            const OrderRevisionCancelResult result = **cancelled.value;
            // A cancellation that brings back an order reports it twice, through the callback and
            // then as the page result; otherwise the page closes with the cancelled revision. When
            // the result itself is empty, the page stays open.
            if (result.order) {
                if (self->m_callbacks.onOrderUpdated)
                    self->m_callbacks.onOrderUpdated(*result.order);
                // The callback is the caller's code and may take the page down, so self is tested
                // again. The order is read from the local copy, which does not depend on the page.
                if (self)
                    self->finish(QVariant::fromValue(*result.order));
            } else {
                self->finish(QVariant::fromValue(result.revision));
            }
        }
    }
    if (cancelled.failure)
        std::rethrow_exception(cancelled.failure);
}

QCoro::Task<void> OrderRevisionDetailPageState::createOffer(Self self)
{
    if (!self->m_callbacks.onCreateRevisionOffer || self->busy())
        co_return;
    // Busy stays set through both the offer creation and the reload after it.
    self->setBusy(true);
    const Handler handler = self->m_handler;
    auto creating = attempt(handler->createOfferAndRefresh(self->m_callbacks.onCreateRevisionOffer, self->view(), self->m_shownRevision));
    const Attempt<std::optional<OrderRevision>> created = co_await creating;
    std::exception_ptr failure = created.failure;
    if (!failure && *created.value && self && self->isShown()) {
        // Stored before load(), which reads the offer id from the shown revision; in the other
        // order it would look for the offer of the old one.
        self->m_shownRevision = **created.value;
        Q_EMIT self->displayChanged();
        auto reloading = attempt(load(self, handler, false));
        const Attempt<void> reloaded = co_await reloading;
        // A failure of the reload goes into the same variable as one of the creation, so the flag
        // is cleared first in both cases and a single rethrow is enough.
        failure = reloaded.failure;
    }
    if (self && self->isShown())
        self->setBusy(false);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> OrderRevisionDetailPageState::editPricing(Self self)
{
    if (!self->m_revisionOffer || self->busy())
        co_return;
    self->setBusy(true);
    // Set in addition to busy and only here, so this step can be told apart from the other busy
    // ones.
    self->m_pricing.setValue(true);
    const Handler handler = self->m_handler;
    auto editing = attempt(handler->editPricing(self->view(), *self->m_revisionOffer));
    const Attempt<std::optional<Offer>> edited = co_await editing;
    std::exception_ptr failure = edited.failure;
    if (!failure && *edited.value && self && self->isShown()) {
        // The saved offer is taken over directly, without reading it again. When none was saved,
        // the order refresh is skipped too.
        self->m_revisionOffer = **edited.value;
        Q_EMIT self->displayChanged();
        auto refreshing = attempt(refreshOrderIfPricingMayHaveChanged(self, handler));
        const Attempt<void> refreshed = co_await refreshing;
        failure = refreshed.failure;
    }
    if (self && self->isShown()) {
        self->m_pricing.setValue(false);
        self->setBusy(false);
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> OrderRevisionDetailPageState::openOfferFlow(Self self, Offer offer)
{
    const Handler handler = self->m_handler;
    auto showing = handler->openOffer(self->view(), std::move(offer));
    co_await showing;
    // The offer may have been changed while its screen was open, so it is read again, and after it
    // the order. Both helpers use self straight away, which is why it is checked before each of
    // them.
    if (!self || !self->isShown())
        co_return;
    auto reloading = reloadRevisionOffer(self, handler);
    co_await reloading;
    if (!self || !self->isShown())
        co_return;
    auto refreshing = refreshOrderIfPricingMayHaveChanged(self, handler);
    co_await refreshing;
}

QCoro::Task<void> OrderRevisionDetailPageState::moreActions(Self self)
{
    const Handler handler = self->m_handler;
    // The callbacks can run after the page has gone, so they hold self and test it rather than
    // capturing this. Each starts the full step, which asks its own question and checks busy for
    // itself.
    const auto onReject = [self] {
        if (self && self->isShown())
            DetachedTask::start(reject(self));
    };
    const auto onCancel = [self] {
        if (self && self->isShown())
            DetachedTask::start(cancel(self));
    };
    auto showing = handler->showMoreActions(self->view(), self->actionLayout().sheetActions, AppSettings::instance().isDark(), self->busy(),
                                            onReject, onCancel);
    co_await showing;
}

} // namespace quorvalin
