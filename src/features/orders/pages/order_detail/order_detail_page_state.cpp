#include "features/orders/pages/order_detail/order_detail_page_state.h"

#include "common/mosaro/mosaro_order_status_variant.h"
#include "core/stores/app_settings.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "core/utils/locale_number_helper.h"
#include "core/utils/ui_yield.h"
#include "features/assembly_plan/utils/order_assembly_occupancy.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/offers/models/offer_detail_info_row.h"
#include "features/offers/utils/list_material_type_label.h"
#include "features/order_revisions/models/order_revision_status.h"
#include "features/orders/controllers/order_detail_controller.h"
#include "features/orders/models/order_copy_with.h"
#include "features/orders/pages/order_detail/order_detail_navigation_handler.h"
#include "features/orders/pages/order_detail/order_detail_optional_services.h"
#include "features/orders/pages/order_detail/order_detail_page_actions.h"
#include "features/orders/pages/order_detail/order_detail_page_loader.h"
#include "features/orders/pages/order_detail/order_detail_page_services.h"
#include "features/orders/utils/mosaro_order_list_status_mapper.h"
#include "features/orders/utils/order_actor_display_names.h"
#include "features/orders/utils/order_detail_display.h"
#include "features/orders/utils/order_list_status_badge_display.h"
#include "features/orders/utils/order_production_stage_display.h"
#include "features/orders/utils/order_production_stage_policy.h"
#include "common/utils/order_production_stage_resolver.h"
#include "features/orders/utils/order_status_display.h"
#include "features/orders/utils/order_tank_dimensions.h"
#include "features/orders/utils/order_tank_dimensions_display.h"
#include "features/orders/utils/order_work_order_display.h"
#include "features/record_access/models/record_access_sheet_config.h"
#include "platform/errors/attempt.h"

#include <QDebug>

namespace quorvalin {

namespace {

QString pageText(const char *key)
{
    return LabelTranslation::translate(QString::fromLatin1(key));
}

// A size of no modules (an older order) is drawn from its size in metres on that axis.
double drawingSize(std::int64_t full, std::int64_t half, double metres)
{
    const double modules = static_cast<double>(full) + 0.5 * static_cast<double>(half);
    return modules > 0 ? modules : metres;
}

std::optional<QString> nameIf(bool condition, const std::optional<QString> &userId, const std::vector<AppUser> &users)
{
    if (!condition)
        return std::nullopt;
    return resolveOrderActorDisplayName(userId, users);
}

} // namespace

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
    m_initialOrder = *static_cast<const Order *>(value.constData());
    rebuild();
}

void OrderDetailPageState::setAllowLinkedOfferShortcut(bool allow)
{
    if (allow == m_allowLinkedOfferShortcut)
        return;
    m_allowLinkedOfferShortcut = allow;
    Q_EMIT stateChanged();
}

void OrderDetailPageState::setView(QQuickItem *view)
{
    if (view == m_view)
        return;
    m_view = view;
    m_hadView = m_hadView || view;
    Q_EMIT viewChanged();
}

std::optional<AppUser> OrderDetailPageState::user() const
{
    return OrderDetailPageServices::current().currentUser();
}

bool OrderDetailPageState::isShown() const
{
    return !m_gone && (!m_hadView || m_view);
}

void OrderDetailPageState::markGone()
{
    m_gone = true;
}

void OrderDetailPageState::start()
{
    if (m_controller)
        return;
    QPointer<OrderDetailPageState> self = this;
    m_controller = new OrderDetailController(order(), [self](const Order &saved) {
        if (self)
            self->publishOrder(saved);
    }, this);
    connect(m_controller, &OrderDetailController::orderChanged, this, [this] { rebuild(); });
    connect(m_controller, &OrderDetailController::linkedOfferChanged, this, [this] { rebuild(); });
    connect(m_controller, &OrderDetailController::isApprovingChanged, this, &OrderDetailPageState::stateChanged);
    connect(m_controller, &OrderDetailController::isUpdatingStagesChanged, this, &OrderDetailPageState::stateChanged);
    rebuild();
    OrderDetailPageServices &services = OrderDetailPageServices::current();
    services.refreshCurrentUserProfile();
    DetachedTask::start(services.loadLinkedOffer(m_controller));
    DetachedTask::start(loadRevisions());
    DetachedTask::start(loadFinancialRecord());
    DetachedTask::start(loadActors());
}

void OrderDetailPageState::publishOrder(const Order &order)
{
    if (m_onOrderUpdated)
        m_onOrderUpdated(order);
    Q_EMIT orderUpdated(QVariant::fromValue(order));
}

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
    Q_EMIT stateChanged();
}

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
    const Order &current = order();
    const QString language = AppSettings::instance().numberLangCode();
    const std::optional<OrderWorkOrderBadge> badge = OrderWorkOrderDisplay::listLeadingBadge(current);
    const std::optional<QString> tankSize = OrderTankDimensionsDisplay::formatTankSizeM(current, language);
    return {{QStringLiteral("customerTitle"), current.customerTitle()},
            {QStringLiteral("city"), current.city().trimmed()},
            {QStringLiteral("offerNumber"), current.sourceOfferNumber()},
            {QStringLiteral("hasWorkOrder"), current.workOrderNumber().has_value()},
            {QStringLiteral("workOrderNumber"), badge ? badge->number : QString()},
            {QStringLiteral("workOrderRevisionLine"), badge ? badge->revisionLine.value_or(QString()) : QString()},
            {QStringLiteral("workOrderListLabel"), OrderWorkOrderDisplay::listLabel(current)},
            {QStringLiteral("volumeText"), LocaleNumberHelper::format(language, current.volume(), 2)},
            {QStringLiteral("materialLabel"), orderListMaterialLabel(current)},
            {QStringLiteral("isStainless"), isStainlessMaterial(current.isStainless(), current.material())},
            {QStringLiteral("isOfficial"), current.isOfficial()},
            {QStringLiteral("statusLabel"), OrderListStatusBadgeDisplay::label(current)},
            {QStringLiteral("statusVariant"), static_cast<int>(MosaroOrderListStatusMapper::variant(current))},
            {QStringLiteral("showsPriority"), OrderPriorityDisplay::showsListBadge(current)},
            {QStringLiteral("priorityLabel"), OrderPriorityDisplay::listBadgeLabel(current)},
            {QStringLiteral("isUrgent"), current.priority() == OrderPriority::urgent},
            {QStringLiteral("hasModuleConfiguration"), current.hasModuleConfiguration()},
            {QStringLiteral("moduleConfiguration"), current.hasModuleConfiguration()
                                                         ? OrderTankDimensionsDisplay::formatModuleConfiguration(current, language)
                                                         : pageText("offer_order_legacy_configuration")},
            {QStringLiteral("tankSize"), tankSize.value_or(QStringLiteral("-"))},
            {QStringLiteral("widthModules"), drawingSize(current.bFull(), current.bHalf(), OrderTankDimensions::widthM(current))},
            {QStringLiteral("lengthModules"), drawingSize(current.aFull(), current.aHalf(), OrderTankDimensions::lengthM(current))},
            {QStringLiteral("heightModules"), drawingSize(current.hFull(), current.hHalf(), OrderTankDimensions::heightM(current))}};
}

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
    const QStringList pipeline = OrderProductionStageResolver::pipeline(current);
    const int completed = OrderProductionStageResolver::completedCount(current);
    const std::vector<OrderProductionStageEntry> entries = OrderProductionStageResolver::activeRun(current).completedStages();
    const bool mayRevert = OrderProductionStagePolicy::canRevertLastStage(current, user());
    const QString language = AppSettings::instance().numberLangCode();
    QVariantList rows;
    for (int index = 0; index < pipeline.size(); ++index) {
        const bool isCompleted = index < completed;
        const QString meta = isCompleted && index < static_cast<int>(entries.size())
                                 ? OrderProductionStageDisplay::metadataLine(entries.at(static_cast<std::size_t>(index)), language)
                                 : QString();
        rows.append(QVariantMap{{QStringLiteral("label"), OrderProductionStageResolver::labelAt(index, current)},
                                {QStringLiteral("meta"), meta},
                                {QStringLiteral("isCompleted"), isCompleted},
                                {QStringLiteral("isCurrent"), index == completed},
                                {QStringLiteral("isLast"), index == pipeline.size() - 1},
                                {QStringLiteral("showsUndo"), index == completed - 1 && mayRevert}});
    }
    return rows;
}

bool OrderDetailPageState::showsResetHint() const
{
    const Order &current = order();
    return current.activeRevisionNumber() > 0 && OrderProductionStageResolver::completedCount(current) == 0
           && !OrderProductionStageResolver::pipeline(current).isEmpty();
}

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
    if (planned)
        return QDateTime(QDate(planned->year(), planned->month(), planned->day()), QTime(12, 0));
    return LocalDateTime::now().toUtc().toQDateTime();
}

QString OrderDetailPageState::workOrderShortcutLabel() const
{
    return pageText("order_work_order_pdf_action").replace(QStringLiteral("{number}"), OrderWorkOrderDisplay::localizedLabel(order()));
}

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

QVariantList OrderDetailPageState::revisions() const
{
    QVariantList list;
    for (const OrderRevision &revision : m_revisions)
        list.append(QVariantMap{{QStringLiteral("title"), pageText("order_list_work_order_revision_line")
                                                              .replace(QStringLiteral("{revision}"), QString::number(revision.revisionNumber()))},
                                {QStringLiteral("isPending"), isPendingRevisionStatus(revision.status())}});
    return list;
}

bool OrderDetailPageState::isApproving() const
{
    return m_controller && m_controller->isApproving();
}

bool OrderDetailPageState::isUpdatingStages() const
{
    return m_controller && m_controller->isUpdatingStages();
}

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
    if (!result || !self || !self->isShown())
        co_return;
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
    m_revisions = std::move(result.revisions);
    m_pendingRevision = std::move(result.pendingRevision);
    Q_EMIT stateChanged();
}

QCoro::Task<void> OrderDetailPageState::runUnderFlag(bool OrderDetailPageState::*flag, std::function<QCoro::Task<void>()> step)
{
    QPointer<OrderDetailPageState> self = this;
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
    if (!id || isBusy() || !m_controller)
        return;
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
    OrderDetailPageServices &services = OrderDetailPageServices::current();
    QQuickItem *context = m_view;
    OrderDetailController *owner = m_controller;
    switch (id) {
    case OrderDetailActionId::Reject: {
        auto running = services.reject(context, owner);
        co_await running;
        break;
    }
    case OrderDetailActionId::Reactivate: {
        auto running = services.reactivate(context, owner);
        co_await running;
        break;
    }
    case OrderDetailActionId::SetHold: {
        auto running = services.setOnHold(context, owner);
        co_await running;
        break;
    }
    case OrderDetailActionId::ClearHold: {
        auto running = services.clearOnHold(context, owner);
        co_await running;
        break;
    }
    case OrderDetailActionId::Cancel: {
        auto running = services.cancel(context, owner);
        co_await running;
        break;
    }
    default: break;
    }
}

void OrderDetailPageState::openMoreActions()
{
    if (!isBusy())
        DetachedTask::start(openMoreActionsFlow());
}

QCoro::Task<void> OrderDetailPageState::openMoreActionsFlow()
{
    const QStringList actions = sheetActions();
    if (actions.isEmpty() || !isShown())
        co_return;
    QPointer<OrderDetailPageState> self = this;
    auto showing = OrderDetailPageServices::current().showMoreActions(m_view, actions, AppSettings::instance().isDark(), m_isDeleting,
                                                                      m_isEditingCustomerInfo);
    const QString chosen = co_await showing;
    if (!chosen.isEmpty() && self && self->isShown() && actions.contains(chosen))
        self->runAction(chosen);
}

void OrderDetailPageState::completeNextStage()
{
    if (isBusy() || !m_controller)
        return;
    DetachedTask::start(OrderDetailPageServices::current().completeNextStage(m_view, m_controller));
}

void OrderDetailPageState::undoLastStage()
{
    if (isBusy() || !m_controller || OrderProductionStageResolver::completedCount(order()) == 0)
        return;
    DetachedTask::start(OrderDetailPageServices::current().revertLastStage(m_view, m_controller));
}

void OrderDetailPageState::openWorkOrderPdf()
{
    if (!isBusy() && resolvedCapabilities().canOpenWorkOrderPdf)
        DetachedTask::start(openWorkOrderPdfFlow());
}

QCoro::Task<void> OrderDetailPageState::approveFlow()
{
    if (!m_controller || m_controller->isApproving())
        co_return;
    QPointer<OrderDetailPageState> self = this;
    auto approving = OrderDetailPageServices::current().approve(m_view, m_controller, m_controller->linkedOffer());
    const bool approved = co_await approving;
    if (!approved || !self || !self->isShown())
        co_return;
    auto reloading = self->loadFinancialRecord();
    co_await reloading;
}

QCoro::Task<void> OrderDetailPageState::deleteFlow()
{
    QPointer<OrderDetailPageState> self = this;
    auto step = [self]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        auto deleting = OrderDetailNavigationHandler::confirmAndDelete(self->m_view, self->m_controller, [self] { return self && self->isShown(); });
        const bool deleted = co_await deleting;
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
        if (!self || !services.exportWorkshopPdf || !services.openPdfExport)
            co_return;
        // One turn of the event loop so that the tile's spinner is drawn before the export.
        auto yielding = yieldToUi();
        co_await yielding;
        if (!self)
            co_return;
        auto exporting = services.exportWorkshopPdf(self->order());
        const QVariant exported = co_await exporting;
        if (!exported.isValid() || !self || !self->isShown())
            co_return;
        auto opening = services.openPdfExport(self->m_view, exported);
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
        auto opening = OrderDetailNavigationHandler::openWorkOrderDetail(self->m_view, self->order());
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
        auto opening = OrderDetailNavigationHandler::openAccountingDetail(self->m_view, self->m_financialRecord, self->order());
        co_await opening;
    };
    auto running = runUnderFlag(&OrderDetailPageState::m_isOpeningAccounting, step);
    co_await running;
}

QCoro::Task<void> OrderDetailPageState::editCustomerInfoFlow()
{
    if (!m_controller || !m_controller->linkedOffer())
        co_return;
    QPointer<OrderDetailPageState> self = this;
    auto step = [self]() -> QCoro::Task<void> {
        if (!self || !self->m_controller || !self->m_controller->linkedOffer())
            co_return;
        auto editing = OrderDetailNavigationHandler::openEditCustomerInfo(self->m_view, *self->m_controller->linkedOffer(), self->order(),
                                                                         [self] { return self && self->isShown(); });
        const std::optional<Offer> saved = co_await editing;
        if (!saved || !self || !self->isShown())
            co_return;
        self->m_controller->replaceLinkedOffer(saved);
        // The offer's edit carried the customer to its orders: this order is read again.
        auto reading = OrderDetailPageServices::current().getOrder(self->order().id());
        const std::optional<Order> updated = co_await reading;
        if (!self || !self->isShown())
            co_return;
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
        auto launching = services.launchRevisionRequest(self->m_view, self->order());
        co_await launching;
        if (!self || !self->isShown())
            co_return;
        auto reloading = self->loadRevisions();
        co_await reloading;
    };
    auto running = runUnderFlag(&OrderDetailPageState::m_isRevisionBusy, step);
    co_await running;
}

QCoro::Task<void> OrderDetailPageState::openPendingRevisionFlow()
{
    const OrderDetailOptionalServices services = OrderDetailOptionalServices::current();
    if (!m_pendingRevision || !isShown() || !services.openPendingRevision)
        co_return;
    QPointer<OrderDetailPageState> self = this;
    setFlag(&OrderDetailPageState::m_isRevisionBusy, true);
    const auto replaced = [self](const Order &order) {
        if (self && self->m_controller)
            self->m_controller->replaceOrder(order);
    };
    auto opening = attempt(services.openPendingRevision(m_view, m_controller, replaced, *m_pendingRevision));
    const Attempt<void> opened = co_await opening;
    std::exception_ptr failure = opened.failure;
    if (!failure && self && self->isShown()) {
        auto reloading = attempt(self->loadRevisions());
        const Attempt<void> reloaded = co_await reloading;
        failure = reloaded.failure;
    }
    if (self && self->isShown())
        self->setFlag(&OrderDetailPageState::m_isRevisionBusy, false);
    if (failure)
        std::rethrow_exception(failure);
}

void OrderDetailPageState::openRevisionAt(int index)
{
    // Before the linked offer has loaded a tapped revision does not open.
    if (isBusy() || !m_controller || !m_controller->hasLinkedOffer() || !OrderDetailOptionalServices::current().openRevisionFromHistory
        || index < 0 || index >= static_cast<int>(m_revisions.size()))
        return;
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
    auto opening = services.openRevisionFromHistory(m_view, m_controller, m_controller->linkedOffer(), replaced, order(), std::move(revision));
    co_await opening;
    if (!self || !self->isShown())
        co_return;
    auto reloading = self->loadRevisions();
    co_await reloading;
}

QCoro::Task<void> OrderDetailPageState::openLinkedOfferFlow()
{
    if (!m_controller || !m_controller->linkedOffer())
        co_return;
    auto opening = OrderDetailNavigationHandler::openLinkedOffer(m_view, *m_controller->linkedOffer(), order());
    co_await opening;
}

QCoro::Task<void> OrderDetailPageState::openRecordAccessFlow()
{
    const Order &current = order();
    QPointer<OrderDetailPageState> self = this;
    const QString offerId = current.activeSourceOfferId().value_or(current.sourceOfferId());
    RecordAccessSheetConfig config(RecordAccessTarget::Order, current.id(), current.createdByUserId(), current.visibleToUserIds(), offerId,
                                   [self](const QStringList &written) {
                                       if (self && self->isShown())
                                           self->adoptVisibleToUserIds(written);
                                   });
    auto showing = OrderDetailPageServices::current().showRecordAccess(m_view, std::move(config));
    co_await showing;
}

void OrderDetailPageState::adoptVisibleToUserIds(const QStringList &ids)
{
    if (!m_controller)
        return;
    OrderReplacements replacements;
    replacements.visibleToUserIds = ids;
    m_controller->replaceOrder(OrderCopyWith::copyWith(order(), replacements));
}

} // namespace quorvalin
