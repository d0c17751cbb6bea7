#include "features/orders/controllers/orders_list_controller.h"

#include "common/mosaro/mosaro_composition_back.h"
#include "common/utils/local_date_time.h"
#include "core/app/app_repository_registry.h"
#include "core/firebase/firebase_connectivity_guard.h"
#include "core/services/company_context.h"
#include "core/stores/app_settings.h"
#include "core/utils/detached_task.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/repositories/user_repository.h"
#include "features/auth/services/auth_session_hooks.h"
#include "features/network/services/connectivity_refresh_coordinator.h"
#include "features/offers/controllers/offers_list_controller.h"
#include "features/order_revisions/repositories/order_revision_repository.h"
#include "features/orders/pages/order_detail/order_detail_page_route.h"
#include "features/orders/repositories/order_repository.h"
#include "features/orders/services/orders_list_preferences_service.h"
#include "features/orders/utils/order_actor_display_names.h"
#include "features/orders/utils/order_list_filter.h"
#include "common/utils/order_list_sort.h"
#include "features/orders/utils/order_list_status_filter_storage.h"
#include "features/shell/controllers/app_shell_controller.h"
#include "platform/clock/clock.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"

#include <QCoroFuture>
#include <QDebug>
#include <QFile>
#include <QFuture>
#include <QJSEngine>
#include <QPromise>
#include <QQuickItem>
#include <QUrl>

#include <algorithm>
#include <chrono>

namespace quorvalin {

namespace {

constexpr std::chrono::milliseconds kOrdersListMinimumRefresh{400};

std::unique_ptr<OrdersListController> &sharedOrdersListController()
{
    static std::unique_ptr<OrdersListController> controller;
    return controller;
}

std::optional<QString> ordersListCompanyId()
{
    CompanyContext &context = CompanyContext::instance();
    if (!context.isResolved())
        return std::nullopt;
    return context.companyId();
}

bool isOrdersListConnectivityBlock(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const FirebaseConnectivityBlockedException &) {
        return true;
    } catch (...) {
        return false; // any other failure
    }
}

QCoro::Task<void> resetOrdersListStep()
{
    auto resetting = OrdersListController::instance().reset();
    co_await resetting;
}

QCoro::Task<void> startOrdersListWatch()
{
    auto starting = OrdersListController::instance().startWatching();
    co_await starting;
}

QCoro::Task<void> openOrdersListDetail(QQuickItem *context, Order order, std::function<void(const Order &)> onOrderUpdated)
{
    auto showing = OrderDetailPageRoute::open(context, std::move(order), std::move(onOrderUpdated), true);
    co_await showing;
}

void publishOffersListActiveOrderIds(QSet<QString> ids)
{
    OffersListController::instance().setActiveOrderOfferIds(std::move(ids));
}

} // namespace

// Completed once; waiters await its future.
struct OrdersListController::Completion {
    Completion()
    {
        future = promise.future();
        promise.start();
    }
    void complete()
    {
        if (done)
            return;
        done = true;
        promise.finish();
    }

    QPromise<void> promise;
    QFuture<void> future;
    bool done = false;
};

struct OrdersListController::RefreshFlight {
    Completion finished;
    std::exception_ptr failure;
};

OrdersListController &OrdersListController::instance()
{
    std::unique_ptr<OrdersListController> &controller = sharedOrdersListController();
    if (!controller)
        controller = std::make_unique<OrdersListController>(Dependencies());
    return *controller;
}

OrdersListController *OrdersListController::create(QQmlEngine *, QJSEngine *)
{
    OrdersListController *controller = &instance();
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

void OrdersListController::replaceInstanceForTests(std::unique_ptr<OrdersListController> controller)
{
    sharedOrdersListController() = std::move(controller);
}

void OrdersListController::registerHooks(AuthSessionHooks &hooks)
{
    hooks.resetOrdersList = &resetOrdersListStep;
    ConnectivityRefreshCoordinator::setOrdersListWatchStart(&startOrdersListWatch);
    AppShellController::instance().setOrdersListWatch([] { DetachedTask::start(startOrdersListWatch()); });
    MosaroCompositionBack::instance().setOrdersPaneBack([] { return OrdersListController::instance().popCompositionPane(); });
}

OrdersListController::OrdersListController(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_dependencies(std::move(dependencies))
{
    if (!m_dependencies.orderRepository)
        m_dependencies.orderRepository = &AppRepositoryRegistry::orderRepository;
    if (!m_dependencies.orderRevisionRepository)
        m_dependencies.orderRevisionRepository = &AppRepositoryRegistry::orderRevisionRepository;
    if (!m_dependencies.userRepository)
        m_dependencies.userRepository = &AppRepositoryRegistry::userRepository;
    if (!m_dependencies.companyId)
        m_dependencies.companyId = &ordersListCompanyId;
    if (!m_dependencies.publishActiveOrderOfferIds)
        m_dependencies.publishActiveOrderOfferIds = &publishOffersListActiveOrderIds;
    if (!m_dependencies.openDetail)
        m_dependencies.openDetail = &openOrdersListDetail;
    if (!m_dependencies.currentUser) {
        m_dependencies.currentUser = [] { return AuthController::instance().currentUser(); };
        // Creator names are shown while a user is signed in.
        connect(&AuthController::instance(), &AuthController::currentUserChanged, this, &OrdersListController::showsCreatorChanged);
        connect(&AuthController::instance(), &AuthController::currentUserChanged, this, &OrdersListController::rebuildRows);
    }
    QJSEngine::setObjectOwnership(&m_rows, QJSEngine::CppOwnership);
    m_rows.setNumberLanguage(settings().numberLangCode());
    connect(&settings(), &AppSettings::numberLangCodeChanged, this, &OrdersListController::rebuildRows);
    connect(&settings(), &AppSettings::localeChanged, &m_rows, &OrdersListRowModel::refreshTexts);

    // Every input of the rows rebuilds them.
    for (auto changed : {&OrdersListController::ordersChanged, &OrdersListController::usersChanged,
                         &OrdersListController::searchQueryChanged, &OrdersListController::statusFilterSelectionChanged,
                         &OrdersListController::revisionBadgeSetsChanged, &OrdersListController::selectedOrderIdChanged})
        connect(this, changed, this, &OrdersListController::rebuildRows);
    connect(&m_rows, &OrdersListRowModel::countChanged, this, &OrdersListController::filteredCountChanged);
}

OrdersListController::~OrdersListController()
{
    m_stop.request_stop();
}

OrderRepository *OrdersListController::orderRepository() const
{
    return m_dependencies.orderRepository();
}

OrderRevisionRepository *OrdersListController::orderRevisionRepository() const
{
    return m_dependencies.orderRevisionRepository();
}

UserRepository *OrdersListController::userRepository() const
{
    return m_dependencies.userRepository();
}

std::optional<AppUser> OrdersListController::currentUser() const
{
    return m_dependencies.currentUser();
}

std::optional<QString> OrdersListController::scopeKeyOf(const std::optional<AppUser> &user) const
{
    if (!user)
        return std::nullopt;
    const std::optional<QString> companyId = m_dependencies.companyId();
    if (!companyId || companyId->isEmpty())
        return std::nullopt;
    return *companyId + u':' + user->id();
}

OrdersListPreferencesService &OrdersListController::preferences() const
{
    return m_dependencies.preferences ? *m_dependencies.preferences : OrdersListPreferencesService::instance();
}

AppSettings &OrdersListController::settings() const
{
    return m_dependencies.settings ? *m_dependencies.settings : AppSettings::instance();
}

// Values -----------------------------------------------------------------------------------

void OrdersListController::setSearchQuery(const QString &query)
{
    m_searchQuery = query;
}

void OrdersListController::clearSearchQuery()
{
    m_searchQuery = QString();
}

void OrdersListController::setStatusFilterSelection(const OrderListStatusFilterSelection &selection)
{
    if (selection == m_statusFilterSelection.value())
        return;
    m_statusFilterSelection = selection;
    // The service logs its own failure; the selection stays chosen in memory.
    DetachedTask::start(preferences().saveStatusFilterSelection(selection));
}

void OrdersListController::setStatusFilterBits(int bits)
{
    setStatusFilterSelection(OrderListStatusFilterSelection::fromBits(bits));
}

void OrdersListController::setOrders(std::vector<Order> orders)
{
    // The entries point into the new list instead of holding copies (records of sixty fields cost
    // a copy each); entries of records that did not change keep their prepared texts.
    const auto list = std::make_shared<const std::vector<Order>>(std::move(orders));
    QHash<QString, std::shared_ptr<RecordEntry>> previous;
    previous.reserve(qsizetype(m_entries.size()));
    for (const std::shared_ptr<RecordEntry> &entry : m_entries)
        previous.insert(entry->order->id(), entry);
    std::vector<std::shared_ptr<RecordEntry>> entries;
    entries.reserve(list->size());
    for (const Order &order : *list) {
        std::shared_ptr<const Order> shared(list, &order);
        const auto found = previous.constFind(order.id());
        if (found != previous.constEnd() && *(*found)->order == order) {
            (*found)->order = std::move(shared);
            entries.push_back(*found);
            continue;
        }
        auto entry = std::make_shared<RecordEntry>();
        entry->order = std::move(shared);
        entries.push_back(std::move(entry));
    }
    m_entries = std::move(entries);
    m_orders = list;
}

void OrdersListController::setUsers(std::vector<AppUser> users)
{
    m_users = std::make_shared<const std::vector<AppUser>>(std::move(users));
}

void OrdersListController::setRevisionBadgeSets(QSet<QString> pending, QSet<QString> revised)
{
    m_pendingRevisionOrderIds = std::move(pending);
    m_revisedOrderIds = std::move(revised);
}

void OrdersListController::syncOffersListActiveOrderIds(const std::vector<Order> &orders)
{
    QSet<QString> ids;
    for (const Order &order : orders) {
        if (order.status() == OrderStatus::cancelled)
            continue;
        // A revised order also holds its offer of the moment.
        if (!order.sourceOfferId().isEmpty())
            ids.insert(order.sourceOfferId());
        if (order.activeSourceOfferId() && !order.activeSourceOfferId()->isEmpty())
            ids.insert(*order.activeSourceOfferId());
    }
    m_dependencies.publishActiveOrderOfferIds(std::move(ids));
}

// Rows -------------------------------------------------------------------------------------

std::vector<std::size_t> OrdersListController::filteredIndices() const
{
    const std::vector<Order> &orders = *m_orders.value();
    const OrderSearchFilter::Query query = OrderSearchFilter::prepareQuery(m_searchQuery.value().trimmed());
    const OrderListStatusFilterSelection selection = m_statusFilterSelection.value();
    std::vector<std::size_t> kept;
    kept.reserve(orders.size());
    for (std::size_t i = 0; i < orders.size(); ++i) {
        if (!OrderListFilter::matchesSelection(orders[i], selection))
            continue;
        if (!query.matchesEverything()) {
            RecordEntry &entry = *m_entries[i];
            if (!entry.search)
                entry.search = OrderSearchFilter::prepare(*entry.order);
            if (!OrderSearchFilter::matches(*entry.search, query))
                continue;
        }
        kept.push_back(i);
    }
    return kept;
}

std::vector<Order> OrdersListController::filteredOrders() const
{
    const std::vector<Order> &orders = *m_orders.value();
    std::vector<Order> filtered;
    for (std::size_t index : filteredIndices())
        filtered.push_back(orders[index]);
    return filtered;
}

void OrdersListController::rebuildRows()
{
    const QString language = settings().numberLangCode();
    const std::optional<AppUser> user = currentUser();
    std::vector<std::size_t> shown = filteredIndices();
    const std::vector<Order> &orders = *m_orders.value();
    std::stable_sort(shown.begin(), shown.end(),
                     [&orders](std::size_t a, std::size_t b) { return OrderListSort::compareOrdersByDateDesc(orders[a], orders[b]) < 0; });
    const QSet<QString> pending = m_pendingRevisionOrderIds.value();
    const QSet<QString> revised = m_revisedOrderIds.value();
    const std::optional<QString> selectedId = m_selectedOrderId.value();
    const std::vector<AppUser> &users = *m_users.value();
    QHash<QString, QString> creatorNames;
    std::vector<OrdersListRowModel::Row> rows;
    rows.reserve(shown.size());
    int previousDay = -1;
    for (std::size_t index : shown) {
        const RecordEntry &entry = *m_entries[index];
        const Order &order = *entry.order;
        OrdersListRowModel::Row row;
        row.order = entry.order;
        // One heading per calendar day, as the date text tells days apart.
        const LocalDateTime &created = order.createdAt();
        row.creationDay = created.year() * 10000 + created.month() * 100 + created.day();
        row.showsGroupLabel = rows.empty() || previousDay != row.creationDay;
        if (user) {
            const QString creator = order.createdByUserId().value_or(QString());
            auto found = creatorNames.find(creator);
            if (found == creatorNames.end())
                found = creatorNames.insert(creator, resolveOrderCreatedByName(order, users));
            row.creatorName = *found;
        }
        row.pendingRevision = pending.contains(order.id());
        row.revised = revised.contains(order.id()) || order.activeRevisionNumber() >= 1;
        row.isSelected = selectedId && *selectedId == order.id();
        previousDay = row.creationDay;
        rows.push_back(std::move(row));
    }
    m_rows.setNumberLanguage(language);
    m_rows.setRows(std::move(rows));
    updateSelectedOrder();
}

void OrdersListController::updateSelectedOrder()
{
    std::optional<Order> resolved;
    if (const std::optional<QString> id = m_selectedOrderId.value()) {
        for (const OrdersListRowModel::Row &row : m_rows.rows()) {
            if (row.order->id() == *id) {
                resolved = *row.order;
                break;
            }
        }
        if (!resolved) {
            for (const Order &order : *m_orders.value()) {
                if (order.id() == *id) {
                    resolved = order;
                    break;
                }
            }
        }
    }
    if (resolved == m_resolvedSelectedOrder)
        return;
    m_resolvedSelectedOrder = std::move(resolved);
    Q_EMIT selectedOrderChanged();
}

QVariant OrdersListController::selectedOrderValue() const
{
    return m_resolvedSelectedOrder ? QVariant::fromValue(*m_resolvedSelectedOrder) : QVariant();
}

QVariantList OrdersListController::linkedPaneValues() const
{
    QVariantList values;
    for (OrdersDesktopExtendedPane pane : m_linkedPanes.value())
        values.append(int(pane));
    return values;
}

QVariant OrdersListController::linkedFinancialRecordValue() const
{
    const std::optional<FinancialRecord> record = m_linkedFinancialRecord.value();
    return record ? QVariant::fromValue(*record) : QVariant();
}

QVariant OrdersListController::linkedSourceOfferValue() const
{
    const std::optional<Offer> offer = m_linkedSourceOffer.value();
    return offer ? QVariant::fromValue(*offer) : QVariant();
}

int OrdersListController::toggledStatusBits(int bits, int status)
{
    const std::optional<OrderListStatusFilter> filter =
        status >= 0 && status < int(OrderListStatusFilterStorage::values().size())
            ? std::optional(OrderListStatusFilterStorage::values()[std::size_t(status)])
            : std::nullopt;
    const OrderListStatusFilterSelection selection = OrderListStatusFilterSelection::fromBits(bits);
    return filter ? selection.toggle(*filter).bits() : selection.bits();
}

bool OrdersListController::statusBitsContain(int bits, int status)
{
    if (status <= 0 || status >= int(OrderListStatusFilterStorage::values().size()))
        return false;
    return OrderListStatusFilterSelection::fromBits(bits).contains(OrderListStatusFilterStorage::values()[std::size_t(status)]);
}

bool OrdersListController::statusBitsAreAll(int bits)
{
    return OrderListStatusFilterSelection::fromBits(bits).isAllSelected();
}

int OrdersListController::statusBitsCount(int bits)
{
    return OrderListStatusFilterSelection::fromBits(bits).count();
}

QString OrdersListController::statusBitsSummary(int bits)
{
    return OrderListStatusFilterSelection::fromBits(bits).summaryLabel();
}

QString OrdersListController::statusLabelKey(int status)
{
    if (status < 0 || status >= int(OrderListStatusFilterStorage::values().size()))
        return QString();
    return OrderListStatusFilterStorage::labelKey(OrderListStatusFilterStorage::values()[std::size_t(status)]);
}

// Watch and refresh ------------------------------------------------------------------------

QCoro::Task<void> OrdersListController::ensureStatusFilterPrefsLoaded()
{
    if (m_statusFilterPrefsLoaded)
        co_return;
    // Set before the read, so that overlapping callers read once.
    m_statusFilterPrefsLoaded = true;
    auto loading = attempt(preferences().loadStatusFilterSelection());
    const Attempt<std::optional<OrderListStatusFilterSelection>> loaded = co_await loading;
    // The service logs its failures; an unreadable stored text keeps the current selection.
    if (!loaded.failure && loaded.value && *loaded.value)
        m_statusFilterSelection = **loaded.value;
}

QCoro::Task<void> OrdersListController::startWatching()
{
    auto loadingFilter = ensureStatusFilterPrefsLoaded();
    co_await loadingFilter;
    const std::optional<AppUser> user = currentUser();
    const std::optional<QString> scopeKey = scopeKeyOf(user);
    if (!scopeKey) {
        auto resetting = reset();
        co_await resetting;
        co_return;
    }
    if (scopeKey == m_watchScope && m_ordersSubscription.isActive() && !m_ordersWatchEnded) {
        // The running watch serves this scope: only wait for its first list.
        if (const std::shared_ptr<Completion> first = m_firstSnapshot) {
            QFuture<void> arrived = first->future;
            co_await arrived;
        }
        co_return;
    }

    m_ordersSubscription.remove();
    m_watchScope = scopeKey;
    const auto first = std::make_shared<Completion>();
    m_firstSnapshot = first;
    m_ordersWatchEnded = false;
    const quint64 generation = ++m_watchGeneration;
    // A list already on screen stays while the new watch starts.
    if (m_orders.value()->empty())
        m_isLoading = true;

    OrderRepository *repository = orderRepository();
    if (!repository) {
        qDebug() << "Orders list: no order repository to watch";
        m_ordersWatchEnded = true;
        m_isLoading = false;
        first->complete();
    } else {
        try {
            m_ordersSubscription = repository->watchOrders(
                user, [this, generation, first](const std::vector<Order> &orders) { onOrdersDelivered(generation, first, orders); },
                [this, generation, first](std::exception_ptr failure) {
                    qDebug().noquote() << QStringLiteral("Orders list watch error: ") + failureText(failure);
                    onOrdersWatchFailed(generation, first);
                });
        } catch (const FirebaseConnectivityBlockedException &) {
            // The blocking overlay is up; connectivity's return starts the watch again.
            m_ordersWatchEnded = true;
            m_isLoading = m_orders.value()->empty();
            first->complete();
        } catch (...) {
            m_ordersWatchEnded = true;
            m_isLoading = false;
            first->complete();
            throw;
        }
    }

    startAuxiliaryWatchers(user);
    QFuture<void> arrived = first->future;
    co_await arrived;
}

void OrdersListController::onOrdersDelivered(quint64 generation, const std::shared_ptr<Completion> &first,
                                             const std::vector<Order> &orders)
{
    if (generation != m_watchGeneration)
        return;
    // A pull refresh owns the list until it ends; the wait for a first list ends all the same.
    if (!m_suspendLiveUpdates) {
        setOrders(orders);
        syncOffersListActiveOrderIds(orders);
        m_isLoading = false;
    }
    first->complete();
}

void OrdersListController::onOrdersWatchFailed(quint64 generation, const std::shared_ptr<Completion> &first)
{
    if (generation != m_watchGeneration)
        return;
    // An ended watch is started again by the next open of the tab or connectivity's return.
    m_ordersWatchEnded = true;
    m_isLoading = false;
    first->complete();
}

void OrdersListController::startAuxiliaryWatchers(const std::optional<AppUser> &user)
{
    const quint64 generation = m_watchGeneration;
    m_revisionBadgeSubscription.remove();
    if (OrderRevisionRepository *revisions = orderRevisionRepository()) {
        try {
            m_revisionBadgeSubscription = revisions->watchRevisionBadgeSets(
                [this, generation](const OrderRevisionBadgeSets &sets) {
                    if (generation == m_watchGeneration && !m_suspendLiveUpdates)
                        setRevisionBadgeSets(sets.pendingOrderIds, sets.revisedOrderIds);
                },
                [](std::exception_ptr) {
                    // The last delivered badge sets stay.
                });
        } catch (...) {
            // A badge watch that cannot start leaves the badges as they are, like its errors.
        }
    }
    m_usersSubscription.remove();
    UserRepository *users = userRepository();
    if (!user || !users)
        return;
    try {
        m_usersSubscription = users->watchUsers(
            [this, generation](const std::vector<AppUser> &delivered) {
                if (generation == m_watchGeneration && !m_suspendLiveUpdates)
                    setUsers(delivered);
            },
            [](const CloudException &) {
                // The last delivered users stay.
            });
    } catch (...) {
        // A users watch that cannot start leaves the users as they are, like its errors.
    }
}

QCoro::Task<void> OrdersListController::loadOrders()
{
    auto loadingFilter = ensureStatusFilterPrefsLoaded();
    co_await loadingFilter;
    if (m_orders.value()->empty())
        prepareForReload();
    const quint64 resetGeneration = m_resetGeneration;
    auto reloading = attempt(reloadOrdersFromStorage(currentUser(), resetGeneration));
    const Attempt<void> reloaded = co_await reloading;
    if (resetGeneration != m_resetGeneration)
        co_return;
    if (!reloaded.failure) {
        m_isLoading = false;
        co_return;
    }
    if (isOrdersListConnectivityBlock(reloaded.failure)) {
        // The blocking overlay covers the list; the next delivery or load clears the state.
        m_isLoading = true;
        co_return;
    }
    m_isLoading = false;
    std::rethrow_exception(reloaded.failure);
}

QCoro::Task<void> OrdersListController::refreshOrders()
{
    std::shared_ptr<RefreshFlight> flight = m_refreshInFlight;
    if (!flight) {
        flight = std::make_shared<RefreshFlight>();
        m_refreshInFlight = flight;
        DetachedTask::start(runRefresh(flight));
    }
    QFuture<void> finished = flight->finished.future;
    co_await finished;
    if (flight->failure)
        std::rethrow_exception(flight->failure);
}

QCoro::Task<void> OrdersListController::runRefresh(std::shared_ptr<RefreshFlight> flight)
{
    const std::stop_token stop = m_stop.get_token();
    m_suspendLiveUpdates = true;
    prepareForReload();
    auto loadingFilter = ensureStatusFilterPrefsLoaded();
    co_await loadingFilter;
    const quint64 resetGeneration = m_resetGeneration;
    // Side by side: the refresh never ends sooner than the pause after the reload began.
    auto pausing = Clock::instance().sleep(kOrdersListMinimumRefresh, stop);
    auto reloading = attempt(reloadOrdersFromStorage(currentUser(), resetGeneration));
    const Attempt<void> reloaded = co_await reloading;
    const bool paused = co_await pausing;
    if (!paused) {
        // The controller is going away.
        flight->finished.complete();
        co_return;
    }
    if (resetGeneration == m_resetGeneration) {
        m_suspendLiveUpdates = false;
        if (!reloaded.failure) {
            m_isLoading = false;
        } else if (!isOrdersListConnectivityBlock(reloaded.failure)) {
            m_isLoading = false;
            flight->failure = reloaded.failure;
        }
        // Unreachable cloud: the emptied list keeps its loading placeholder, and nothing is said.
    }
    if (m_refreshInFlight == flight)
        m_refreshInFlight.reset();
    flight->finished.complete();
}

QCoro::Task<void> OrdersListController::reloadOrdersFromStorage(std::optional<AppUser> user, quint64 resetGeneration)
{
    std::vector<Order> orders;
    if (OrderRepository *repository = orderRepository()) {
        auto reading = repository->getOrders(user);
        orders = co_await reading;
    }
    if (resetGeneration != m_resetGeneration)
        co_return;
    setOrders(orders);

    OrderRevisionBadgeSets sets;
    if (OrderRevisionRepository *revisions = orderRevisionRepository()) {
        auto reading = revisions->getRevisionBadgeSets();
        sets = co_await reading;
    }
    if (resetGeneration != m_resetGeneration)
        co_return;
    setRevisionBadgeSets(sets.pendingOrderIds, sets.revisedOrderIds);
    syncOffersListActiveOrderIds(*m_orders.value());

    std::vector<AppUser> users;
    if (UserRepository *repository = userRepository(); repository && user) {
        auto reading = repository->getUsers();
        users = co_await reading;
    }
    if (resetGeneration != m_resetGeneration)
        co_return;
    setUsers(std::move(users));
}

void OrdersListController::prepareForReload()
{
    m_isLoading = true;
    setOrders({});
    setUsers({});
    setRevisionBadgeSets({}, {});
}

QCoro::Task<void> OrdersListController::refreshRevisionBadgeOrderIds()
{
    OrderRevisionRepository *revisions = orderRevisionRepository();
    if (!revisions)
        co_return;
    auto reading = attempt(revisions->getRevisionBadgeSets());
    const Attempt<OrderRevisionBadgeSets> read = co_await reading;
    // A failed read leaves the badges as they are, without a word.
    if (read.failure || !read.value)
        co_return;
    setRevisionBadgeSets(read.value->pendingOrderIds, read.value->revisedOrderIds);
}

QCoro::Task<void> OrdersListController::reset()
{
    ++m_watchGeneration;
    ++m_resetGeneration;
    m_ordersSubscription.remove();
    m_usersSubscription.remove();
    m_revisionBadgeSubscription.remove();
    m_watchScope.reset();
    // Nobody waits for a first list of a watch that no longer runs.
    if (const std::shared_ptr<Completion> first = std::exchange(m_firstSnapshot, nullptr))
        first->complete();
    m_ordersWatchEnded = false;
    // A refresh that runs on publishes nothing now; later watch deliveries are taken again.
    m_suspendLiveUpdates = false;
    m_isLoading = false;
    setOrders({});
    setUsers({});
    setRevisionBadgeSets({}, {});
    syncOffersListActiveOrderIds({});
    co_return;
}

// Records ----------------------------------------------------------------------------------

void OrdersListController::replaceOrderInCache(const Order &order)
{
    std::vector<Order> orders = *m_orders.value();
    bool replaced = false;
    for (Order &held : orders) {
        if (held.id() == order.id()) {
            held = order;
            replaced = true;
        }
    }
    if (replaced)
        setOrders(orders);
    syncOffersListActiveOrderIds(*m_orders.value());
}

void OrdersListController::replaceOrderValue(const QVariant &order)
{
    if (order.metaType() == QMetaType::fromType<Order>())
        replaceOrderInCache(*static_cast<const Order *>(order.constData()));
}

void OrdersListController::removeFromCache(const QString &orderId)
{
    std::vector<Order> orders = *m_orders.value();
    std::erase_if(orders, [&](const Order &held) { return held.id() == orderId; });
    if (orders.size() != m_orders.value()->size())
        setOrders(std::move(orders));
    if (m_selectedOrderId.value() == orderId)
        m_selectedOrderId = std::nullopt;
}

// Composition ------------------------------------------------------------------------------

void OrdersListController::selectOrderForComposition(const QString &orderId)
{
    m_selectedOrderId = orderId;
    resetOrdersCompositionPanes();
}

void OrdersListController::resetOrdersCompositionPanes()
{
    m_compositionMode = OrdersCompositionMode::ListDetail;
    m_extendedPane = OrdersDesktopExtendedPane::none;
    // Qt 6.4 compares two empty lists with memcmp on null data: set only a list that holds panes.
    if (!m_linkedPanes.value().isEmpty())
        m_linkedPanes = QList<OrdersDesktopExtendedPane>();
    m_linkedWorkOrderSheet = QVariant();
    m_linkedFinancialRecord = std::nullopt;
    m_linkedSourceOffer = std::nullopt;
}

void OrdersListController::setLinkedWorkOrderSheet(QVariant sheet)
{
    m_linkedWorkOrderSheet = std::move(sheet);
}

void OrdersListController::setLinkedFinancialRecord(std::optional<FinancialRecord> record)
{
    m_linkedFinancialRecord = std::move(record);
}

void OrdersListController::setLinkedSourceOffer(std::optional<Offer> offer)
{
    m_linkedSourceOffer = std::move(offer);
}

void OrdersListController::pushCompositionLinkedPane(OrdersDesktopExtendedPane pane, bool isDesktop)
{
    if (pane == OrdersDesktopExtendedPane::none)
        return;
    QList<OrdersDesktopExtendedPane> panes = m_linkedPanes.value();
    panes.removeAll(pane);
    panes.append(pane);
    m_linkedPanes = panes;
    syncLegacyComposition(panes, isDesktop);
}

void OrdersListController::syncLegacyComposition(const QList<OrdersDesktopExtendedPane> &stack, bool isDesktop)
{
    if (stack.isEmpty()) {
        m_compositionMode = OrdersCompositionMode::ListDetail;
        m_extendedPane = OrdersDesktopExtendedPane::none;
        return;
    }
    const OrdersDesktopExtendedPane top = stack.last();
    if (isDesktop) {
        m_compositionMode = OrdersCompositionMode::ListDetail;
        m_extendedPane = top;
        return;
    }
    switch (top) {
    case OrdersDesktopExtendedPane::workOrder:
        m_compositionMode = OrdersCompositionMode::DetailWorkOrder;
        break;
    case OrdersDesktopExtendedPane::accounting:
        m_compositionMode = OrdersCompositionMode::DetailAccounting;
        break;
    case OrdersDesktopExtendedPane::sourceOffer:
        m_compositionMode = OrdersCompositionMode::DetailSourceOffer;
        break;
    case OrdersDesktopExtendedPane::none:
        m_compositionMode = OrdersCompositionMode::ListDetail;
        break;
    }
    m_extendedPane = OrdersDesktopExtendedPane::none;
}

void OrdersListController::clearLinkedPaneData(OrdersDesktopExtendedPane pane)
{
    switch (pane) {
    case OrdersDesktopExtendedPane::workOrder:
        m_linkedWorkOrderSheet = QVariant();
        break;
    case OrdersDesktopExtendedPane::accounting:
        m_linkedFinancialRecord = std::nullopt;
        break;
    case OrdersDesktopExtendedPane::sourceOffer:
        m_linkedSourceOffer = std::nullopt;
        break;
    case OrdersDesktopExtendedPane::none:
        break;
    }
}

bool OrdersListController::popCompositionPane()
{
    QList<OrdersDesktopExtendedPane> panes = m_linkedPanes.value();
    if (!panes.isEmpty()) {
        const OrdersDesktopExtendedPane top = panes.takeLast();
        const bool isDesktop = m_compositionMode.value() == OrdersCompositionMode::ListDetail;
        m_linkedPanes = panes;
        clearLinkedPaneData(top);
        syncLegacyComposition(panes, isDesktop);
        return true;
    }
    if (m_compositionMode.value() == OrdersCompositionMode::ListDetail && m_extendedPane.value() == OrdersDesktopExtendedPane::none) {
        if (!m_selectedOrderId.value())
            return false;
        m_selectedOrderId = std::nullopt;
        return true;
    }
    resetOrdersCompositionPanes();
    return true;
}

QCoro::Task<void> OrdersListController::openOrderDetail(QQuickItem *context, Order order)
{
    auto opening = m_dependencies.openDetail(context, std::move(order), [this](const Order &changed) { replaceOrderInCache(changed); });
    co_await opening;
    auto refreshing = refreshRevisionBadgeOrderIds();
    co_await refreshing;
}

void OrdersListController::openOrderDetailFrom(QQuickItem *context, const QString &orderId)
{
    for (const OrdersListRowModel::Row &row : m_rows.rows()) {
        if (row.order->id() == orderId) {
            DetachedTask::start(openOrderDetail(context, *row.order));
            return;
        }
    }
}

bool OrdersListController::pageAvailable(const QString &url)
{
    const QUrl address(url);
    return address.scheme() == QStringLiteral("qrc") && QFile::exists(u':' + address.path());
}

QVariantMap OrdersListController::recordSummaryOf(const QVariant &record) const
{
    if (record.metaType() == QMetaType::fromType<Order>()) {
        const Order order = *static_cast<const Order *>(record.constData());
        return {{QStringLiteral("id"), order.id()}, {QStringLiteral("customerTitle"), order.customerTitle()}};
    }
    if (record.metaType() == QMetaType::fromType<Offer>()) {
        const Offer offer = record.value<Offer>();
        return {{QStringLiteral("id"), offer.id()}, {QStringLiteral("customerTitle"), offer.customerTitle()}};
    }
    return {};
}

void OrdersListController::startRefresh()
{
    DetachedTask::start(refreshForView());
}

QCoro::Task<void> OrdersListController::refreshForView()
{
    auto refreshing = attempt(refreshOrders());
    const Attempt<void> refreshed = co_await refreshing;
    Q_EMIT refreshEnded();
    if (refreshed.failure)
        std::rethrow_exception(refreshed.failure);
}

} // namespace quorvalin
