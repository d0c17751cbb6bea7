#include "features/offers/pages/offer_detail/offer_detail_page_state.h"

#include "core/stores/app_settings.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/offers/pages/offer_detail/offer_detail_display.h"
#include "features/offers/pages/offer_detail/offer_detail_page_services.h"
#include "features/offers/utils/offer_detail_action_layout.h"
#include "features/offers/utils/offer_detail_capabilities.h"
#include "features/offers/utils/offer_tank_dimensions.h"
#include "features/offers/utils/revision_offer_pricing.h"
#include "features/offers/utils/list_material_type_label.h"
#include "features/offers/utils/format_offer_date.h"
#include "features/offers/utils/discount_request_list_badge_resolver.h"
#include "features/offers/pages/offer_detail/offer_detail_summary.h"
#include "features/offers/models/offer_copy_with.h"
#include "features/offers/models/offer_detail_info_row.h"
#include "features/offers/utils/discount_request_policy.h"
#include "features/offers/utils/offer_edit_policy.h"
#include "features/offers/utils/resolve_offer_prepared_by_name.h"
#include "features/offers/utils/order_revision_policy.h"
#include "features/record_access/models/record_access_sheet_config.h"
#include "platform/errors/attempt.h"


#include <algorithm>

namespace quorvalin {

namespace {

QString detailStateText(const char *key)
{
    return LabelTranslation::translate(QString::fromLatin1(key));
}

QStringList detailActionNames(const std::vector<OfferDetailActionId> &ids)
{
    QStringList names;
    for (const OfferDetailActionId id : ids)
        names.append(OfferDetailActionIdNames::name(id));
    return names;
}

bool detailLayoutHolds(const std::vector<OfferDetailActionId> &ids, OfferDetailActionId id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

QCoro::Task<void> detailDropResult(QCoro::Task<bool> task)
{
    co_await task;
}

} // namespace

OfferDetailPageState::OfferDetailPageState(QObject *parent) : QObject(parent)
{
    const auto follow = [this] { rebuild(); };
    connect(&AuthController::instance(), &AuthController::currentUserChanged, this, follow);
    AppSettings &settings = AppSettings::instance();
    connect(&settings, &AppSettings::localeChanged, this, follow);
    connect(&settings, &AppSettings::numberLangCodeChanged, this, follow);
    connect(&settings, &AppSettings::kdvRateChanged, this, follow);
    connect(&settings, &AppSettings::fullModuleWidthChanged, this, follow);
    connect(&settings, &AppSettings::fullModuleLengthChanged, this, follow);
    connect(&settings, &AppSettings::halfModuleWidthChanged, this, follow);
    rebuild();
}

OfferDetailPageState::~OfferDetailPageState()
{
    QObject::disconnect(m_discountSync);
}

void OfferDetailPageState::setOfferValue(const QVariant &value)
{
    if (!value.canConvert<Offer>())
        return;
    setOffer(value.value<Offer>());
}

void OfferDetailPageState::setOffer(const Offer &offer)
{
    if (offer == m_offer)
        return;
    m_offer = offer;
    rebuild();
    Q_EMIT offerChanged();
}

void OfferDetailPageState::setShowLinkedOrdersAction(bool show)
{
    if (show == m_showLinkedOrdersAction)
        return;
    m_showLinkedOrdersAction = show;
    Q_EMIT showLinkedOrdersActionChanged();
    Q_EMIT stateChanged();
}

void OfferDetailPageState::setView(QQuickItem *view)
{
    if (view == m_view)
        return;
    m_view = view;
    m_hadView = m_hadView || view;
    Q_EMIT viewChanged();
}

OfferDetailPageServices &OfferDetailPageState::services() const
{
    return OfferDetailPageServices::current();
}

std::optional<AppUser> OfferDetailPageState::user() const
{
    return services().currentUser();
}

bool OfferDetailPageState::isShown() const
{
    // Not the window: a page that is being pushed starts its loads before it has one. The page
    // marks itself gone when its navigator removes it; a pane's page goes with its item.
    return !m_gone && (!m_hadView || m_view);
}

void OfferDetailPageState::markGone()
{
    m_gone = true;
    QObject::disconnect(m_discountSync);
}

void OfferDetailPageState::rebuild()
{
    const OfferDetailDisplay display = OfferDetailDisplay::fromOffer(m_offer, AppSettings::instance().numberLangCode(), showPricing(),
                                                                     AppSettings::instance().kdvRate());
    m_customerRows = OfferDetailDisplay::toVariantList(display.customerRows);
    m_tankRows = OfferDetailDisplay::toVariantList(display.tankRows);
    m_pricingRows = OfferDetailDisplay::toVariantList(display.pricingRows);
    m_termsRows = OfferDetailDisplay::toVariantList(display.termsRows);
    Q_EMIT stateChanged();
}

void OfferDetailPageState::setBusy(bool OfferDetailPageState::*flag, bool value)
{
    if (this->*flag == value)
        return;
    this->*flag = value;
    Q_EMIT stateChanged();
}

QString OfferDetailPageState::title() const
{
    return detailStateText("offer_detail_title").replace(QStringLiteral("{number}"), m_offer.offerNumber());
}

QVariantMap OfferDetailPageState::summary() const
{
    return OfferDetailSummary::toVariantMap(m_offer, AppSettings::instance().numberLangCode(), showPricing(),
                                            AppSettings::instance().kdvRate());
}

QVariantList OfferDetailPageState::metaRows() const
{
    if (!m_isPreparedByLoaded)
        return {};
    const QString language = AppSettings::instance().numberLangCode();
    const QString preparedBy = m_preparedByName.value_or(QString()).isEmpty() ? QStringLiteral("-") : *m_preparedByName;
    return OfferDetailDisplay::toVariantList(
        {OfferDetailInfoRow(detailStateText("offer_detail_date"), formatOfferDateTime(m_offer.date(), language)),
         OfferDetailInfoRow(detailStateText("pdf_prepared"), preparedBy)});
}

bool OfferDetailPageState::showPricing() const
{
    return !m_offer.isRevision() || OrderRevisionPolicy::hasCommercialRevisionAccess(user());
}

bool OfferDetailPageState::isBusy() const
{
    return m_isOpeningPdf || m_isDeleting || m_isEditingPricing || m_isEditingCustomerInfo || m_isUpdatingDiscountRequest;
}

bool OfferDetailPageState::hasActiveLinkedOrder() const
{
    return activeLinkedOrderCount() > 0;
}

int OfferDetailPageState::activeLinkedOrderCount() const
{
    return static_cast<int>(std::count_if(m_linkedOrders.begin(), m_linkedOrders.end(),
                                          [](const Order &order) { return order.status() != OrderStatus::cancelled; }));
}

int OfferDetailPageState::discountBadge() const
{
    std::vector<DiscountRequest> requests;
    if (m_pendingRequest)
        requests.push_back(*m_pendingRequest);
    requests.insert(requests.end(), m_history.begin(), m_history.end());
    const std::optional<DiscountRequestListBadgeStatus> badge = DiscountRequestListBadgeResolver::resolveBadge(requests);
    return badge ? static_cast<int>(*badge) : -1;
}

QString OfferDetailPageState::resolveUserName(const QString &userId, const QList<AppUser> &users)
{
    if (userId.isEmpty())
        return QStringLiteral("-");
    for (const AppUser &candidate : users) {
        if (candidate.id() == userId)
            return candidate.name();
    }
    return QStringLiteral("-");
}

QVariantMap OfferDetailPageState::pendingRequest() const
{
    if (!m_pendingRequest)
        return {};
    const OfferDetailCapabilities caps = OfferDetailCapabilities::resolve(m_linkedOrders, m_offer, m_pendingRequest, user());
    return {{QStringLiteral("request"), QVariant::fromValue(*m_pendingRequest)},
            {QStringLiteral("reason"), m_pendingRequest->reason()},
            {QStringLiteral("requesterName"), resolveUserName(m_pendingRequest->requestedByUserId(), m_users)},
            {QStringLiteral("managerName"), resolveUserName(m_pendingRequest->assignedManagerUserId(), m_users)},
            {QStringLiteral("canFulfill"), caps.canFulfillDiscountRequest},
            {QStringLiteral("canReject"), caps.canRejectDiscountRequest},
            {QStringLiteral("canCancel"), caps.canCancelDiscountRequest}};
}

QVariantList OfferDetailPageState::historyRequests() const
{
    QVariantList list;
    for (const DiscountRequest &request : m_history)
        list.append(QVariant::fromValue(request));
    return list;
}

QVariantMap OfferDetailPageState::capabilities() const
{
    const OfferDetailCapabilities caps = OfferDetailCapabilities::resolve(m_linkedOrders, m_offer, m_pendingRequest, user());
    return {{QStringLiteral("canDelete"), caps.canDelete},
            {QStringLiteral("canCreateOrder"), caps.canCreateOrder},
            {QStringLiteral("isCreateOrderEnabled"), caps.isCreateOrderEnabled},
            {QStringLiteral("isCreateOrderDeferred"), caps.isCreateOrderDeferred},
            {QStringLiteral("hasActiveLinkedOrder"), caps.hasActiveLinkedOrder},
            {QStringLiteral("canFulfillDiscountRequest"), caps.canFulfillDiscountRequest},
            {QStringLiteral("canEditPricing"), caps.canEditPricing},
            {QStringLiteral("canEditCustomerInfo"), caps.canEditCustomerInfo},
            {QStringLiteral("canRequestDiscount"), caps.canRequestDiscount},
            {QStringLiteral("canCancelDiscountRequest"), caps.canCancelDiscountRequest},
            {QStringLiteral("canRejectDiscountRequest"), caps.canRejectDiscountRequest},
            {QStringLiteral("canManageRecordAccess"), caps.canManageRecordAccess},
            {QStringLiteral("canViewPdf"), caps.canViewPdf}};
}

QStringList OfferDetailPageState::topActions() const
{
    const auto caps = OfferDetailCapabilities::resolve(m_linkedOrders, m_offer, m_pendingRequest, user());
    return detailActionNames(OfferDetailActionLayout::resolve(caps, showPricing(), m_showLinkedOrdersAction).topActions);
}

QString OfferDetailPageState::primaryAction() const
{
    const auto caps = OfferDetailCapabilities::resolve(m_linkedOrders, m_offer, m_pendingRequest, user());
    const QStringList names = detailActionNames(OfferDetailActionLayout::resolve(caps, showPricing(), m_showLinkedOrdersAction).primaryActions);
    return names.isEmpty() ? QString() : names.first();
}

QStringList OfferDetailPageState::sheetActions() const
{
    const auto caps = OfferDetailCapabilities::resolve(m_linkedOrders, m_offer, m_pendingRequest, user());
    return detailActionNames(OfferDetailActionLayout::resolve(caps, showPricing(), m_showLinkedOrdersAction).sheetActions);
}

bool OfferDetailPageState::moreActionsEnabled() const
{
    const auto caps = OfferDetailCapabilities::resolve(m_linkedOrders, m_offer, m_pendingRequest, user());
    const auto sheet = OfferDetailActionLayout::resolve(caps, showPricing(), m_showLinkedOrdersAction).sheetActions;
    if (m_isEditingPricing && detailLayoutHolds(sheet, OfferDetailActionId::EditPricing))
        return false;
    return !(m_isEditingCustomerInfo && detailLayoutHolds(sheet, OfferDetailActionId::EditCustomerInfo));
}

void OfferDetailPageState::warn(const QString &key)
{
    services().showSnackBar(m_view, LabelTranslation::translate(key), AppSnackBarType::Warning);
}

void OfferDetailPageState::inform(const QString &key)
{
    services().showSnackBar(m_view, LabelTranslation::translate(key), AppSnackBarType::Info);
}

void OfferDetailPageState::start()
{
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
    onSync();
}

QCoro::Task<void> OfferDetailPageState::loadPreparedBy()
{
    QPointer<OfferDetailPageState> self = this;
    const std::uint64_t ticket = ++m_preparedByTicket;
    if (!user())
        co_return;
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
    auto loadingUsers = detailServices.loadUsers();
    QList<AppUser> users = co_await loadingUsers;
    if (!self || ticket != self->m_discountTicket || !self->isShown())
        co_return;
    const auto pending = std::find_if(requests.begin(), requests.end(),
                                      [](const DiscountRequest &request) { return request.status() == DiscountRequestStatus::pending; });
    m_pendingRequest = pending == requests.end() ? std::nullopt : std::optional<DiscountRequest>(*pending);
    m_history = DiscountRequestListBadgeResolver::resolvedHistory(requests);
    m_users = std::move(users);
    Q_EMIT stateChanged();
}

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
    QPointer<OfferDetailPageState> self = this;
    const OfferDetailMoreActionsSheet::BusyFlags busy{m_isDeleting, m_isEditingCustomerInfo, m_isEditingPricing};
    auto showing = services().showMoreActions(m_view, actions, AppSettings::instance().isDark(), busy);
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
    if (m_isOpeningPdf)
        co_return;
    QPointer<OfferDetailPageState> self = this;
    setBusy(&OfferDetailPageState::m_isOpeningPdf, true);
    auto opening = attempt(services().openPdfWithArchiveOnce(m_view, m_offer));
    const Attempt<std::optional<Offer>> opened = co_await opening;
    if (self) {
        setBusy(&OfferDetailPageState::m_isOpeningPdf, false);
        if (opened.value && *opened.value && isShown())
            setOffer(**opened.value);
    }
    if (opened.failure)
        std::rethrow_exception(opened.failure);
}

QString OfferDetailPageState::pricingRefusalKey(bool hasActiveLinkedOrder, const std::optional<DiscountRequest> &request) const
{
    if (!m_offer.hasModuleConfiguration())
        return QStringLiteral("offer_edit_legacy_blocked");
    if (request && request->status() != DiscountRequestStatus::pending)
        return QStringLiteral("discount_request_stale_state");
    if (!request && m_pendingRequest)
        return QStringLiteral("discount_request_pending_title");
    if (!request && hasActiveLinkedOrder)
        return QStringLiteral("offer_edit_linked_order_warning");
    return QStringLiteral("offer_edit_legacy_blocked");
}

QCoro::Task<std::optional<Offer>> OfferDetailPageState::navigateToEditPricing(bool hasActiveLinkedOrder, Offer offer,
                                                                              std::optional<DiscountRequest> request)
{
    QPointer<OfferDetailPageState> self = this;
    QPointer<QQuickItem> view = m_view;
    OfferDetailPageServices &detailServices = services();
    const std::optional<AppUser> current = user();
    // A stale screen may still offer the action: the rule is asked again, and a pending request
    // blocks a plain pricing edit as it blocks the button.
    const bool allowed = request ? DiscountRequestPolicy::canFulfillDiscountRequest(*request, current)
                                 : OfferEditPolicy::canEditOfferPricing(offer, current, hasActiveLinkedOrder) && !m_pendingRequest;
    if (!allowed) {
        if (isShown())
            warn(pricingRefusalKey(hasActiveLinkedOrder, request));
        co_return std::nullopt;
    }
    auto preparing = detailServices.prepareEditSession(offer);
    co_await preparing;
    if (!self || !self->isShown())
        co_return std::nullopt;
    auto opening = detailServices.openPricingPage(view, offer, request ? std::optional<QString>(request->id()) : std::nullopt,
                                                  request ? std::optional<QString>(request->reason()) : std::nullopt);
    const std::optional<Offer> saved = co_await opening;
    if (!saved || !self || !self->isShown())
        co_return std::nullopt;
    if (!request) {
        inform(QStringLiteral("offer_edit_save_success"));
        co_return saved;
    }
    inform(QStringLiteral("discount_request_completed_success"));
    auto archiving = detailServices.generatePdfAndArchive(view, *saved);
    const Offer archived = co_await archiving;
    co_return archived;
}

QCoro::Task<void> OfferDetailPageState::openEditPricingFlow(std::optional<DiscountRequest> request)
{
    if (m_isEditingPricing)
        co_return;
    QPointer<OfferDetailPageState> self = this;
    setBusy(&OfferDetailPageState::m_isEditingPricing, true);
    auto editing = attempt(navigateToEditPricing(hasActiveLinkedOrder(), m_offer, std::move(request)));
    const Attempt<std::optional<Offer>> edited = co_await editing;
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
    if (!OfferEditPolicy::canEditOfferCustomerInfo(offer, user())) {
        if (isShown())
            warn(QStringLiteral("edit_offer_customer_blocked"));
        co_return std::nullopt;
    }
    auto opening = services().openEditCustomer(m_view, offer, hasActiveLinkedOrder);
    const std::optional<Offer> saved = co_await opening;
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

QCoro::Task<bool> OfferDetailPageState::requestDiscountFlow()
{
    const std::optional<AppUser> requester = user();
    if (!requester || m_isUpdatingDiscountRequest)
        co_return false;
    QPointer<OfferDetailPageState> self = this;
    auto showing = services().showDiscountRequestCreate(m_view, m_offer, *requester);
    const std::optional<DiscountRequest> created = co_await showing;
    if (!created || !self || !self->isShown())
        co_return false;
    inform(QStringLiteral("discount_request_created_success"));
    auto reloading = loadDiscountRequestState();
    co_await reloading;
    co_return true;
}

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
    auto asking = detailServices.showDiscountRequestReject(m_view);
    const std::optional<QString> reason = co_await asking;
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

QCoro::Task<void> OfferDetailPageState::cancelDiscountRequestFlow()
{
    const std::optional<AppUser> current = user();
    if (!current || !m_pendingRequest || m_isUpdatingDiscountRequest)
        co_return;
    QPointer<OfferDetailPageState> self = this;
    setBusy(&OfferDetailPageState::m_isUpdatingDiscountRequest, true);
    auto cancelling = attempt(cancelDiscountRequestLifecycle(*m_pendingRequest, *current));
    const Attempt<void> cancelled = co_await cancelling;
    if (self && self->isShown())
        setBusy(&OfferDetailPageState::m_isUpdatingDiscountRequest, false);
    if (cancelled.failure)
        std::rethrow_exception(cancelled.failure);
}

QCoro::Task<void> OfferDetailPageState::rejectDiscountRequestFlow()
{
    const std::optional<AppUser> current = user();
    if (!current || !m_pendingRequest || m_isUpdatingDiscountRequest)
        co_return;
    QPointer<OfferDetailPageState> self = this;
    setBusy(&OfferDetailPageState::m_isUpdatingDiscountRequest, true);
    auto rejecting = attempt(rejectDiscountRequestLifecycle(*m_pendingRequest, *current));
    const Attempt<void> rejected = co_await rejecting;
    if (self && self->isShown())
        setBusy(&OfferDetailPageState::m_isUpdatingDiscountRequest, false);
    if (rejected.failure)
        std::rethrow_exception(rejected.failure);
}

QCoro::Task<void> OfferDetailPageState::openCreateOrderFlow()
{
    // The same rule as the enabled order button, asked again for a stale screen.
    const OfferDetailCapabilities caps = OfferDetailCapabilities::resolve(m_linkedOrders, m_offer, m_pendingRequest, user());
    if (!caps.isCreateOrderEnabled)
        co_return;
    QPointer<OfferDetailPageState> self = this;
    auto opening = services().openCreateOrder(m_view, m_offer);
    co_await opening;
    if (!self)
        co_return;
    auto reloading = loadLinkedOrders();
    co_await reloading;
}

QCoro::Task<void> OfferDetailPageState::openLinkedOrder(Order order)
{
    QPointer<OfferDetailPageState> self = this;
    if (!isShown() || services().showLinkedOrderInComposition(m_view, order))
        co_return;
    auto opening = services().openOrderDetail(m_view, order);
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
    if (caps.activeLinkedOrders.size() == 1) {
        auto opening = openLinkedOrder(caps.activeLinkedOrders.front());
        co_await opening;
        co_return;
    }
    if (!isShown())
        co_return;
    QPointer<OfferDetailPageState> self = this;
    auto picking = services().pickLinkedOrder(m_view, caps.activeLinkedOrders);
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
    auto asking = detailServices.confirmDelete(m_view);
    const bool confirmed = co_await asking;
    if (!confirmed || !self || !self->isShown())
        co_return false;
    auto deleting = detailServices.deleteOffer(m_offer);
    const bool deleted = co_await deleting;
    if (!self || !self->isShown())
        co_return deleted;
    if (!deleted) {
        warn(QStringLiteral("offer_delete_blocked_by_order"));
        co_return false;
    }
    detailServices.successHaptic();
    Q_EMIT closeRequested();
    co_return true;
}

QCoro::Task<void> OfferDetailPageState::confirmDeleteFlow()
{
    if (m_isDeleting)
        co_return;
    QPointer<OfferDetailPageState> self = this;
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
    RecordAccessSheetConfig config(RecordAccessTarget::Offer, m_offer.id(), m_offer.createdByUserId(), m_offer.visibleToUserIds(), std::nullopt,
                                   [self](const QStringList &written) {
                                       if (self && self->isShown())
                                           self->adoptVisibleToUserIds(written);
                                   });
    auto showing = services().showRecordAccess(m_view, std::move(config));
    co_await showing;
}

} // namespace quorvalin
