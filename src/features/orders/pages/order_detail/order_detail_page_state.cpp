/*
 * Turns one order and its separately loaded side data into the values the order detail screen
 * shows. Until start() runs, the order is the one handed in; after that the controller owns it and
 * its signals drive the updates. rebuild() caches the info rows, while titles, capabilities,
 * actions and the timeline are worked out on each read, so a change that touches no row only has
 * to emit stateChanged. The loads run side by side, and each checks that the page still exists and
 * is shown before it stores its result.
 */
#include "features/orders/pages/order_detail/order_detail_page_state.h"

#include "common/utils/order_production_stage_resolver.h"
#include "core/stores/app_settings.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "features/assembly_plan/utils/order_assembly_occupancy.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/offers/models/offer_detail_info_row.h"
#include "features/order_revisions/models/order_revision_status.h"
#include "features/orders/controllers/order_detail_controller.h"
#include "features/orders/pages/order_detail/order_detail_optional_services.h"
#include "features/orders/pages/order_detail/order_detail_page_loader.h"
#include "features/orders/pages/order_detail/order_detail_page_services.h"
#include "features/orders/pages/order_detail/order_detail_summary.h"
#include "features/orders/pages/order_detail/order_detail_timeline.h"
#include "features/orders/utils/order_actor_display_names.h"
#include "features/orders/utils/order_detail_display.h"
#include "features/orders/utils/order_production_stage_policy.h"
#include "features/orders/utils/order_status_display.h"
#include "features/orders/utils/order_tank_dimensions.h"
#include "features/orders/utils/order_tank_dimensions_display.h"
#include "features/orders/utils/order_work_order_display.h"

namespace quorvalin {

namespace {

// Placeholders such as {number} stay in the returned text; the caller replaces them.
QString pageText(const char *key)
{
    return LabelTranslation::translate(QString::fromLatin1(key));
}

// The condition decides before the id is looked at. An order that is no longer on hold but still
// carries a holdSetByUserId therefore gets no holder name.
std::optional<QString> nameIf(bool condition, const std::optional<QString> &userId, const std::vector<AppUser> &users)
{
    if (!condition)
        return std::nullopt;
    return resolveOrderActorDisplayName(userId, users);
}

} // namespace

// The cached rows hold finished text, so a change of user, locale or number language has to
// rebuild them. Passing this as the context ends the connections when the page state is destroyed.
// The first rebuild() runs before an order is set and works on the blank order from order().
OrderDetailPageState::OrderDetailPageState(QObject *parent) : QObject(parent)
{
    const auto follow = [this] { rebuild(); };
    connect(&AuthController::instance(), &AuthController::currentUserChanged, this, follow);
    AppSettings &settings = AppSettings::instance();
    connect(&settings, &AppSettings::localeChanged, this, follow);
    connect(&settings, &AppSettings::numberLangCodeChanged, this, follow);
    rebuild();
}

OrderDetailPageState::~OrderDetailPageState() = default;

// The controller's order comes first, then the one handed in, then a shared blank, so callers
// never have to deal with a missing order. Before start() the reference can point into
// m_initialOrder, whose contents a later setOrderValue() replaces.
const Order &OrderDetailPageState::order() const
{
    static const Order none{Order::Fields{}};
    if (m_controller)
        return m_controller->order();
    return m_initialOrder ? *m_initialOrder : none;
}

void OrderDetailPageState::setOrderValue(const QVariant &value)
{
    // The controller owns the order once the page has started.
    if (m_controller || value.metaType() != QMetaType::fromType<Order>())
        return;
    // The cast is valid only because of the exact type check above. A variant of another type, or
    // an empty one, is ignored and leaves the earlier order in place.
    m_initialOrder = *static_cast<const Order *>(value.constData());
    rebuild();
}

// No row depends on this flag, so no rebuild is needed; resolvedLayout() picks it up on the next
// read.
void OrderDetailPageState::setAllowLinkedOfferShortcut(bool allow)
{
    if (allow == m_allowLinkedOfferShortcut)
        return;
    m_allowLinkedOfferShortcut = allow;
    Q_EMIT stateChanged();
}

void OrderDetailPageState::setView(QQuickItem *view)
{
    if (m_presence.setView(view))
        Q_EMIT viewChanged();
}

std::optional<AppUser> OrderDetailPageState::user() const
{
    return OrderDetailPageServices::current().currentUser();
}

bool OrderDetailPageState::isShown() const
{
    return m_presence.isShown();
}

// Emits nothing. Its effect is that loads finishing later see isShown() as false and drop their
// results.
void OrderDetailPageState::markGone()
{
    m_presence.markGone();
}

// The order must be set before this call, because the controller is made from whatever order()
// gives at this moment and setOrderValue() is ignored from then on. A second call returns at once,
// so there is one controller and one round of loads.
void OrderDetailPageState::start()
{
    if (m_controller)
        return;
    QPointer<OrderDetailPageState> self = this;
    // The callback holds a guarded pointer, so a save reported after the page state is destroyed
    // does nothing. The last argument makes this object the parent, which deletes the controller
    // along with it.
    m_controller = new OrderDetailController(order(), [self](const Order &saved) {
        if (self)
            self->publishOrder(saved);
    }, this);
    connect(m_controller, &OrderDetailController::orderChanged, this, [this] { rebuild(); });
    connect(m_controller, &OrderDetailController::linkedOfferChanged, this, [this] { rebuild(); });
    // The two flags appear in no cached row, so their signals are passed straight on without a
    // rebuild.
    connect(m_controller, &OrderDetailController::isApprovingChanged, this, &OrderDetailPageState::stateChanged);
    connect(m_controller, &OrderDetailController::isUpdatingStagesChanged, this, &OrderDetailPageState::stateChanged);
    // Also announces the new controller, since the controller property notifies through
    // stateChanged.
    rebuild();
    OrderDetailPageServices &services = OrderDetailPageServices::current();
    services.refreshCurrentUserProfile();
    // The four loads don't wait for one another and may finish in any order, so none may rely on
    // another's result being there.
    DetachedTask::start(services.loadLinkedOffer(m_controller));
    DetachedTask::start(loadRevisions());
    DetachedTask::start(loadFinancialRecord());
    DetachedTask::start(loadActors());
}

// The callback runs before the signal, and both get the same copy. The callback is optional.
void OrderDetailPageState::publishOrder(const Order &order)
{
    if (m_onOrderUpdated)
        m_onOrderUpdated(order);
    Q_EMIT orderUpdated(QVariant::fromValue(order));
}

// Every change to the order, the users or the language must come through here, or the rows keep
// their old text.
void OrderDetailPageState::rebuild()
{
    const Order &current = order();
    const QString language = AppSettings::instance().numberLangCode();
    OrderDetailActorNames names;
    names.approver = nameIf(current.approvedByUserId().has_value(), current.approvedByUserId(), m_users);
    names.assemblyAssigner =
        nameIf(current.plannedAssemblyDateAssignedByUserId().has_value(), current.plannedAssemblyDateAssignedByUserId(), m_users);
    names.holder = nameIf(current.isOnHold(), current.holdSetByUserId(), m_users);
    names.canceller = nameIf(current.status() == OrderStatus::cancelled, current.cancelledByUserId(), m_users);
    // Until the user list has loaded, the creator's name is left unset and not resolved against an
    // empty list.
    if (m_usersLoaded)
        names.creator = resolveOrderActorDisplayName(current.createdByUserId(), m_users);
    const OrderDetailDisplayData display = OrderDetailDisplay::fromOrder(current, language, names);
    m_recordRows = OfferDetailInfoRow::toVariantList(display.recordRows);
    m_cancellationRows = OfferDetailInfoRow::toVariantList(display.cancellationRows);
    m_customerRows = OfferDetailInfoRow::toVariantList(display.customerRows);
    m_tankRows = OfferDetailInfoRow::toVariantList(display.tankRows);
    m_approvalRows = OfferDetailInfoRow::toVariantList(display.approvalRows);
    m_holdRows = OfferDetailInfoRow::toVariantList(display.holdRows);
    m_assemblyRows = OfferDetailInfoRow::toVariantList(display.assemblyRows);
    // Emitted last, so a reader woken by the signal finds all seven row lists from the same order.
    Q_EMIT stateChanged();
}

// Takes a pointer to the member, so one function serves all the flags. Setting m_isDeleting to
// true twice emits once.
void OrderDetailPageState::setFlag(bool OrderDetailPageState::*flag, bool value)
{
    if (this->*flag == value)
        return;
    this->*flag = value;
    Q_EMIT stateChanged();
}

QString OrderDetailPageState::title() const
{
    return pageText("order_detail_title").replace(QStringLiteral("{number}"), order().sourceOfferNumber());
}

QVariantMap OrderDetailPageState::summary() const
{
    return OrderDetailSummary::toVariantMap(order(), AppSettings::instance().numberLangCode());
}

// Works out what the order, its side data and the user allow, then narrows that to what the
// optional services can do. Before start() there is no controller, so the linked offer counts as
// none.
OrderDetailCapabilities OrderDetailPageState::resolvedCapabilities() const
{
    const std::optional<Offer> offer = m_controller ? m_controller->linkedOffer() : std::nullopt;
    const OrderDetailCapabilities caps = OrderDetailCapabilities::resolve(m_financialRecord, offer, order(), m_pendingRevision, user());
    return OrderDetailCapabilities::limitedTo(caps, OrderDetailOptionalServices::current().availability());
}

OrderDetailActionLayout OrderDetailPageState::resolvedLayout() const
{
    const bool offerLoaded = m_controller && m_controller->hasLinkedOffer();
    return OrderDetailActionLayout::resolve(resolvedCapabilities(), offerLoaded, m_allowLinkedOfferShortcut);
}

// A missing label turns into an empty text in the map, so hasNextStage is the key that tells
// whether there is a next stage.
QVariantMap OrderDetailPageState::capabilities() const
{
    const OrderDetailCapabilities caps = resolvedCapabilities();
    return {{QStringLiteral("canSetAssemblyDate"), caps.canSetAssemblyDate},
            {QStringLiteral("canClearAssemblyDate"), caps.canClearAssemblyDate},
            {QStringLiteral("showAssemblySection"), caps.showAssemblySection},
            {QStringLiteral("canOpenWorkOrderPdf"), caps.canOpenWorkOrderPdf},
            {QStringLiteral("nextStageLabel"), caps.nextStageLabel.value_or(QString())},
            {QStringLiteral("hasNextStage"), caps.nextStageLabel.has_value()}};
}

QStringList OrderDetailPageState::shortcuts() const
{
    return OrderDetailActionIdNames::names(resolvedLayout().shortcuts);
}

QStringList OrderDetailPageState::priorityActions() const
{
    return OrderDetailActionIdNames::names(resolvedLayout().priorityActions);
}

QStringList OrderDetailPageState::sheetActions() const
{
    return OrderDetailActionIdNames::names(resolvedLayout().sheetActions);
}

QVariantList OrderDetailPageState::timeline() const
{
    const Order &current = order();
    return OrderDetailTimeline::rows(current, OrderProductionStagePolicy::canRevertLastStage(current, user()),
                                     AppSettings::instance().numberLangCode());
}

// True for an order at revision 2 with stages in its pipeline and none completed. At revision 0,
// or with an empty pipeline, it is false.
bool OrderDetailPageState::showsResetHint() const
{
    const Order &current = order();
    return current.activeRevisionNumber() > 0 && OrderProductionStageResolver::completedCount(current) == 0
           && !OrderProductionStageResolver::pipeline(current).isEmpty();
}

// Whether a date is set is judged by the occupied days, not by plannedAssemblyDate() as in
// hasPlannedAssemblyDate().
QString OrderDetailPageState::assemblyDateText() const
{
    const Order &current = order();
    if (OrderAssemblyOccupancy::dateKeys(current).isEmpty())
        return pageText("order_date_not_set");
    return OrderAssemblyOccupancy::rangeLabel(current, AppSettings::instance().numberLangCode());
}

bool OrderDetailPageState::hasPlannedAssemblyDate() const
{
    return order().plannedAssemblyDate().has_value();
}

QDateTime OrderDetailPageState::pickerStartDate() const
{
    const std::optional<LocalDateTime> &planned = order().plannedAssemblyDate();
    // Noon keeps the day clear of midnight: 5 March becomes 5 March 12:00, and a shift of an hour
    // either way still falls on 5 March.
    if (planned)
        return QDateTime(QDate(planned->year(), planned->month(), planned->day()), QTime(12, 0));
    return LocalDateTime::now().toUtc().toQDateTime();
}

QString OrderDetailPageState::workOrderShortcutLabel() const
{
    return pageText("order_work_order_pdf_action").replace(QStringLiteral("{number}"), OrderWorkOrderDisplay::localizedLabel(order()));
}

// Work order number 42 is shown as "42"; an order without one gets "-".
QString OrderDetailPageState::accountingShortcutLabel() const
{
    const std::optional<std::int64_t> &number = order().workOrderNumber();
    return pageText("order_accounting_detail_action")
        .replace(QStringLiteral("{number}"), number ? QString::number(*number) : QStringLiteral("-"));
}

QString OrderDetailPageState::pendingRevisionLabelKey() const
{
    if (!m_pendingRevision)
        return {};
    return m_pendingRevision->status() == OrderRevisionStatus::pendingOffer ? QStringLiteral("order_revision_create_offer_action")
                                                                             : QStringLiteral("order_revision_open_pending");
}

// Keeps the order of m_revisions. A missing offer number becomes an empty text, and the status is
// its storage value, not a translated label.
QVariantList OrderDetailPageState::revisions() const
{
    QVariantList list;
    for (const OrderRevision &revision : m_revisions)
        list.append(QVariantMap{{QStringLiteral("revisionNumber"), revision.revisionNumber()},
                                {QStringLiteral("revisionOfferNumber"), revision.revisionOfferNumber().value_or(QString())},
                                {QStringLiteral("status"), OrderRevisionStatusStorage::storageValue(revision.status())}});
    return list;
}

bool OrderDetailPageState::canOpenRevisionHistory() const
{
    return m_controller && m_controller->hasLinkedOffer() && OrderDetailOptionalServices::current().openRevisionFromHistory;
}

bool OrderDetailPageState::isApproving() const
{
    return m_controller && m_controller->isApproving();
}

bool OrderDetailPageState::isUpdatingStages() const
{
    return m_controller && m_controller->isUpdatingStages();
}

// One set flag is enough. A new busy flag has to be added here too, or the page will not count as
// busy while it is set. The background loads are deliberately not part of it.
bool OrderDetailPageState::isBusy() const
{
    return isApproving() || isUpdatingStages() || m_isDeleting || m_isOpeningWorkOrder || m_isOpeningAccounting || m_isRevisionBusy
           || m_isEditingCustomerInfo || m_isProducingPdf;
}

QCoro::Task<void> OrderDetailPageState::loadActors()
{
    QPointer<OrderDetailPageState> self = this;
    auto loading = OrderDetailPageLoader::loadActors();
    std::optional<OrderDetailActorsLoadResult> result = co_await loading;
    // The page state may have been destroyed during the await, so self is tested before any member
    // is touched. Without a result, the users already held stay as they are.
    if (!result || !self || !self->isShown())
        co_return;
    // Both fields are set before rebuild(), which reads the flag to decide on the creator's name
    // and the list to resolve all the names.
    m_usersLoaded = result->loaded;
    m_users = std::move(result->users);
    rebuild();
}

QCoro::Task<void> OrderDetailPageState::loadFinancialRecord()
{
    QPointer<OrderDetailPageState> self = this;
    auto loading = OrderDetailPageLoader::loadFinancialRecord(order());
    std::optional<FinancialRecord> record = co_await loading;
    if (!self || !self->isShown())
        co_return;
    // A result of none is stored as well and replaces an earlier record. Capabilities are resolved
    // on read, so the signal alone refreshes them.
    m_financialRecord = std::move(record);
    Q_EMIT stateChanged();
}

QCoro::Task<void> OrderDetailPageState::loadRevisions()
{
    // Grants reach the offer chain when they are saved (the access service), never on opening.
    QPointer<OrderDetailPageState> self = this;
    auto loading = OrderDetailPageLoader::loadRevisions(order().id());
    OrderDetailRevisionsLoadResult result = co_await loading;
    if (!self || !self->isShown())
        co_return;
    // The list and the pending revision change together before the signal, so no reader sees one
    // without the other.
    m_revisions = std::move(result.revisions);
    m_pendingRevision = std::move(result.pendingRevision);
    Q_EMIT stateChanged();
}

} // namespace quorvalin
