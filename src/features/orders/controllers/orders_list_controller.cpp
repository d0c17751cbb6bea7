/*
 * Keeps the orders of the signed-in user and turns them into the rows the list shows. Live
 * deliveries, reloads and cache edits all end in setOrders, which updates the snapshot, the counts
 * of active offer ids and then the orders property. Changes of the orders, users, badge sets,
 * search, filter or selection signal rebuildRows, which filters, sorts and labels the snapshot and
 * then updates the selected order. The watch decides when to load, clear or reset through the
 * callbacks of watchSource, and its guards let late results be dropped. The offers list learns of
 * the active offer ids by a separate call after the orders are set.
 */
#include "features/orders/controllers/orders_list_controller.h"

#include "common/mosaro/mosaro_composition_back.h"
#include "common/utils/local_date_time.h"
#include "common/utils/order_list_sort.h"
#include "core/app/app_repository_registry.h"
#include "core/hooks/auth_session_hooks.h"
#include "core/stores/app_settings.h"
#include "core/utils/detached_task.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/repositories/user_repository.h"
#include "features/network/services/connectivity_refresh_coordinator.h"
#include "features/offers/controllers/offers_list_controller.h"
#include "features/order_revisions/repositories/order_revision_repository.h"
#include "features/orders/pages/order_detail/order_detail_page_route.h"
#include "features/orders/repositories/order_repository.h"
#include "features/orders/services/orders_list_preferences_service.h"
#include "features/orders/utils/order_actor_display_names.h"
#include "features/orders/utils/order_list_filter.h"
#include "features/orders/utils/order_list_status_filter_storage.h"
#include "features/shell/controllers/app_shell_controller.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/errors/attempt.h"

#include <QJSEngine>

namespace quorvalin {

namespace {

// The default for Dependencies::openDetail; it completes when the opened route does.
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

// Connects the list to sign-out, connectivity, the shell and the back action. The back hook looks
// the instance up on each call rather than holding a pointer to one.
void OrdersListController::registerHooks(AuthSessionHooks &hooks)
{
    hooks.resetOrdersList = &OrdersListController::resetInstance;
    ConnectivityRefreshCoordinator::setOrdersListWatchStart(&OrdersListController::startInstanceWatching);
    AppShellController::instance().setOrdersListWatch([] { DetachedTask::start(startInstanceWatching()); });
    MosaroCompositionBack::instance().setOrdersPaneBack([] { return OrdersListController::instance().popCompositionPane(); });
}

// The watch is built from watchSource before the body fills in the missing dependencies. The
// callbacks in that source therefore read m_dependencies when they are called, and must not be
// called before construction has ended.
OrdersListController::OrdersListController(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_dependencies(std::move(dependencies)), m_watch(watchSource())
{
    if (!m_dependencies.orderRepository)
        m_dependencies.orderRepository = &AppRepositoryRegistry::orderRepository;
    if (!m_dependencies.orderRevisionRepository)
        m_dependencies.orderRevisionRepository = &AppRepositoryRegistry::orderRevisionRepository;
    if (!m_dependencies.userRepository)
        m_dependencies.userRepository = &AppRepositoryRegistry::userRepository;
    if (!m_dependencies.publishActiveOrderOfferIds)
        m_dependencies.publishActiveOrderOfferIds = &publishOffersListActiveOrderIds;
    if (!m_dependencies.openDetail)
        m_dependencies.openDetail = &openOrdersListDetail;
    // Only the default user source is connected to sign-in changes. With a supplied currentUser,
    // the owner has to call rebuildRows when the user changes.
    if (!m_dependencies.currentUser) {
        m_dependencies.currentUser = [] { return AuthController::instance().currentUser(); };
        // Creator names are shown while a user is signed in.
        connect(&AuthController::instance(), &AuthController::currentUserChanged, this, &OrdersListController::showsCreatorChanged);
        connect(&AuthController::instance(), &AuthController::currentUserChanged, this, &OrdersListController::rebuildRows);
    }
    m_watch.addCompanion([this](const std::optional<AppUser> &, const LiveListWatch::Guard &guard) { return watchRevisionBadges(guard); });
    m_watch.addCompanion([this](const std::optional<AppUser> &user, const LiveListWatch::Guard &guard) { return watchUsers(user, guard); });
    // Loading mirrors the watch through a binding. Assigning m_isLoading directly would remove the
    // binding, and the property would stop following the watch.
    m_isLoading.setBinding([this] { return m_watch.isLoadingProperty().value(); });

    // The model is a member of this controller, so the QML engine must never delete it.
    QJSEngine::setObjectOwnership(&m_rows, QJSEngine::CppOwnership);
    m_rows.setNumberLanguage(settings().numberLangCode());
    // A new number language needs new rows, since rebuildRows hands the language to the model; a
    // new locale only refreshes the model's texts.
    connect(&settings(), &AppSettings::numberLangCodeChanged, this, &OrdersListController::rebuildRows);
    connect(&settings(), &AppSettings::localeChanged, &m_rows, &OrdersListRowModel::refreshTexts);

    // Every input of the rows rebuilds them.
    for (auto changed : {&OrdersListController::ordersChanged, &OrdersListController::usersChanged,
                         &OrdersListController::searchQueryChanged, &OrdersListController::statusFilterSelectionChanged,
                         &OrdersListController::revisionBadgeSetsChanged, &OrdersListController::selectedOrderIdChanged})
        connect(this, changed, this, &OrdersListController::rebuildRows);
    // filteredCount is the model's row count, so it changes with the model and not with the filter
    // itself.
    connect(&m_rows, &OrdersListRowModel::countChanged, this, &OrdersListController::filteredCountChanged);
}

OrdersListController::~OrdersListController() = default;

// Builds the callbacks through which the watch reaches this list. The companion id function is
// copied here, before the constructor's defaults, so it has to be supplied by the caller; the
// repositories are asked for on each use.
LiveListWatch::Source OrdersListController::watchSource()
{
    LiveListWatch::Source source;
    source.name = QStringLiteral("Orders list");
    source.currentUser = [this] { return currentUser(); };
    source.companyId = m_dependencies.companyId;
    source.loadPreferences = [this] { return loadStatusFilterPreference(); };
    source.watch = [this](const std::optional<AppUser> &user, const LiveListWatch::Feed &feed) -> std::optional<CloudListenerRegistration> {
        OrderRepository *repository = m_dependencies.orderRepository();
        // Without a repository there is nothing to listen to, and no registration is returned.
        if (!repository)
            return std::nullopt;
        return repository->watchOrders(user, feed.deliveries<std::vector<Order>>([this](const std::vector<Order> &orders) { publishDelivery(orders); }),
                                       feed.failures());
    };
    source.reload = [this](std::optional<AppUser> user, LiveListWatch::Guard guard) { return reloadOrdersFromStorage(std::move(user), guard); };
    source.clear = [this] { clearHeld(); };
    // A reset also empties the offers list's set, which would otherwise keep marks from the orders
    // of the previous user.
    source.reset = [this] { m_dependencies.publishActiveOrderOfferIds({}); };
    source.isEmpty = [this] { return m_orders.value()->empty(); };
    return source;
}

std::optional<AppUser> OrdersListController::currentUser() const
{
    return m_dependencies.currentUser();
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
    // An equal selection is neither assigned nor saved again.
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

// The single way in for a new list of orders. The snapshot must be replaced before m_orders is
// assigned, because the change signal runs rebuildRows, which reads the snapshot. The badge scope
// comes last, as it reads the ids from m_orders.
void OrdersListController::setOrders(std::vector<Order> orders)
{
    if (orders.empty()) {
        // With no orders left the counts are dropped as a whole instead of being taken down order
        // by order, and the idle preparation stops because it has no entries to work on.
        m_activeOfferIds.clear();
        m_activeOfferIdExtraHolders.clear();
        m_snapshot.replace({});
        m_orders = m_snapshot.list();
        m_searchPreparation.stop();
        followRevisionBadgeScope();
        return;
    }
    if (m_activeOfferIds.isEmpty())
        m_activeOfferIds.reserve(qsizetype(orders.size()));
    // Either pointer may be null. A changed order is taken out with its old offer ids and put in
    // with its new ones, so one that became cancelled only leaves.
    m_snapshot.replace(std::move(orders), [this](const Order *left, const Order *arrived) {
        if (left)
            countActiveOfferIds(*left, -1);
        if (arrived)
            countActiveOfferIds(*arrived, +1);
    });
    m_orders = m_snapshot.list();
    followRevisionBadgeScope();
    // Made between events now, so that the first search of a long list need not make them all.
    m_searchPreparation.startOverIndices([this] { return m_snapshot.size(); },
                                         [this](std::size_t index) { searchTextsOf(m_snapshot.entry(index)); });
}

// The generation must grow before m_users is assigned: the assignment signals rebuildRows, which
// would otherwise find the names kept on the entries still current and show the old ones.
void OrdersListController::setUsers(std::vector<AppUser> users)
{
    ++m_usersGeneration;
    m_users = std::make_shared<const std::vector<AppUser>>(std::move(users));
}

// Both properties share one change signal, so the rows can be rebuilt after the first assignment,
// with the old revised set, and again after the second.
void OrdersListController::setRevisionBadgeSets(QSet<QString> pending, QSet<QString> revised)
{
    m_pendingRevisionOrderIds = std::move(pending);
    m_revisedOrderIds = std::move(revised);
}

// Adds (+1) or removes (-1) the offer ids one order holds. Two orders with offer X: the first
// inserts X, the second sets its extra count to 1. When one leaves, the count falls to 0 and is
// erased while X stays; when the other leaves, X goes. An order must be removed with the same
// status and ids it was added with, or the counts drift.
void OrdersListController::countActiveOfferIds(const Order &order, int change)
{
    if (order.status() == OrderStatus::cancelled)
        return;
    const auto count = [this, change](const QString &offerId) {
        if (offerId.isEmpty())
            return;
        if (change > 0) {
            const qsizetype before = m_activeOfferIds.size();
            m_activeOfferIds.insert(offerId);
            if (m_activeOfferIds.size() == before)
                ++m_activeOfferIdExtraHolders[offerId];
            return;
        }
        const auto extra = m_activeOfferIdExtraHolders.find(offerId);
        if (extra == m_activeOfferIdExtraHolders.end())
            m_activeOfferIds.remove(offerId);
        else if (--*extra == 0)
            m_activeOfferIdExtraHolders.erase(extra);
    };
    // A revised order also holds its offer of the moment.
    count(order.sourceOfferId());
    // When both ids are equal the order counts twice, which evens out because it is also removed
    // twice.
    if (order.activeSourceOfferId())
        count(*order.activeSourceOfferId());
}

void OrdersListController::publishActiveOfferIds()
{
    m_dependencies.publishActiveOrderOfferIds(m_activeOfferIds);
}

// Rows -------------------------------------------------------------------------------------

OrdersListController::Kept::Kept(const Order &order) : sortKey(OrderListSort::DisplayKey::of(order))
{
    const LocalDateTime &created = order.createdAt();
    // For 7 March 2024 this gives 20240307, a number that differs for each calendar day.
    creationDay = created.year() * 10000 + created.month() * 100 + created.day();
}

// Returns positions in the snapshot, to be used before the orders are replaced. The status test
// runs first and an empty query skips the text match, so search texts are prepared only for orders
// that need them.
std::vector<std::size_t> OrdersListController::filteredIndices() const
{
    const OrderSearchFilter::Query query = OrderSearchFilter::prepareQuery(m_searchQuery.value().trimmed());
    const OrderListStatusFilterSelection selection = m_statusFilterSelection.value();
    return m_snapshot.indicesWhere([&](Snapshot::Entry &entry) {
        if (!OrderListFilter::matchesSelection(*entry.record, selection))
            return false;
        if (query.matchesEverything())
            return true;
        return OrderSearchFilter::matches(searchTextsOf(entry), query);
    });
}

// Prepares the texts on first use and keeps them on the entry. The idle steps started by setOrders
// call it only for that effect, so a search may find them ready or make them here.
const OrderSearchFilter::Prepared &OrdersListController::searchTextsOf(Snapshot::Entry &entry)
{
    if (!entry.kept.search)
        entry.kept.search = OrderSearchFilter::prepare(*entry.record);
    return *entry.kept.search;
}

std::vector<Order> OrdersListController::filteredOrders() const
{
    return m_snapshot.recordsAt(filteredIndices());
}

// Builds all rows anew from the snapshot and the current filter, users, badges and selection.
// Orders with equal sort keys keep their snapshot order. Without a signed-in user the creator
// names stay empty.
void OrdersListController::rebuildRows()
{
    const QString language = settings().numberLangCode();
    const std::optional<AppUser> user = currentUser();
    std::vector<std::size_t> shown = filteredIndices();
    m_snapshot.stableSortByKey(
        shown, [](const Snapshot::Entry &entry) -> const OrderListSort::DisplayKey & { return entry.kept.sortKey; },
        [](const OrderListSort::DisplayKey &a, const OrderListSort::DisplayKey &b) { return OrderListSort::compare(a, b) < 0; });
    const QSet<QString> pending = m_pendingRevisionOrderIds.value();
    const QSet<QString> revised = m_revisedOrderIds.value();
    const std::optional<QString> selectedId = m_selectedOrderId.value();
    const std::vector<AppUser> &users = *m_users.value();
    // Names are looked up once per creator and kept on the entries until the users change.
    QHash<QString, QString> creatorNames;
    std::vector<OrdersListRowModel::Row> rows;
    rows.reserve(shown.size());
    // No day is negative, so -1 never equals a real one.
    int previousDay = -1;
    for (std::size_t index : shown) {
        Snapshot::Entry &entry = m_snapshot.entry(index);
        const Order &order = *entry.record;
        OrdersListRowModel::Row row;
        row.order = entry.record;
        // One heading per calendar day, as the date text tells days apart.
        row.creationDay = entry.kept.creationDay;
        // Rows are sorted by now, so comparing with the row before is enough: days 20240307,
        // 20240307, 20240306 give a heading, none, a heading.
        row.showsGroupLabel = rows.empty() || previousDay != row.creationDay;
        if (user) {
            // A new entry has generation 0 while the counter starts at 1, so its name is looked up
            // at the first rebuild with a user.
            if (entry.kept.creatorNameGeneration != m_usersGeneration) {
                static const QString noCreator;
                // Orders without a creator share the empty key and are resolved once together. The
                // name found for one order is reused for every order with the same creator id, so
                // it must depend only on that id and the users.
                const QString &creator = order.createdByUserId() ? *order.createdByUserId() : noCreator;
                auto found = creatorNames.find(creator);
                if (found == creatorNames.end())
                    found = creatorNames.insert(creator, resolveOrderCreatedByName(order, users));
                entry.kept.creatorName = *found;
                entry.kept.creatorNameGeneration = m_usersGeneration;
            }
            row.creatorName = entry.kept.creatorName;
        }
        row.pendingRevision = pending.contains(order.id());
        // The order's own revision number marks it as revised even before the badge sets arrive.
        row.revised = revised.contains(order.id()) || order.activeRevisionNumber() >= 1;
        row.isSelected = selectedId && *selectedId == order.id();
        previousDay = row.creationDay;
        rows.push_back(std::move(row));
    }
    m_rows.setNumberLanguage(language);
    m_rows.setRows(std::move(rows));
    // Comes last because the selection is looked up in the new rows as well as in the snapshot.
    updateSelectedOrder();
}

void OrdersListController::updateSelectedOrder()
{
    if (m_selection.update(m_selectedOrderId.value(), m_rows, m_snapshot))
        Q_EMIT selectedOrderChanged();
}

// Watch and refresh ------------------------------------------------------------------------

QCoro::Task<void> OrdersListController::loadStatusFilterPreference()
{
    // A thrown error becomes a value here, so a failed load does not end the caller. The loaded
    // selection is assigned directly and not through setStatusFilterSelection, which would save it
    // again.
    auto loading = attempt(preferences().loadStatusFilterSelection());
    const Attempt<std::optional<OrderListStatusFilterSelection>> loaded = co_await loading;
    // The service logs its failures; an unreadable stored text keeps the current selection.
    if (!loaded.failure && loaded.value && *loaded.value)
        m_statusFilterSelection = **loaded.value;
}

QCoro::Task<void> OrdersListController::startWatching()
{
    auto starting = m_watch.start();
    co_await starting;
}

// Takes a live delivery: the orders first, since setting them updates the offer ids that are then
// published.
void OrdersListController::publishDelivery(const std::vector<Order> &orders)
{
    setOrders(orders);
    publishActiveOfferIds();
}

CloudListenerRegistration OrdersListController::watchRevisionBadges(const LiveListWatch::Guard &guard)
{
    if (!m_dependencies.orderRevisionRepository())
        return {};
    // The follow state has to exist before followRevisionBadgeScope runs, which does nothing
    // without it. The returned registration clears it again, and later calls from setOrders then
    // have no effect.
    m_revisionBadges = RevisionBadgeFollow{guard, OrderRevisionReadScope(), {}, false};
    followRevisionBadgeScope();
    return CloudListenerRegistration([this] { m_revisionBadges.reset(); });
}

// A viewer who reads the whole collection, or no viewer, needs no ids. Otherwise the scope lists
// all orders held, not only those the filter shows, so m_orders must be up to date.
OrderRevisionReadScope OrdersListController::revisionReadScope() const
{
    const std::optional<AppUser> viewer = currentUser();
    if (!viewer || OrderRevisionReadScope::readsWholeCollection(viewer))
        return OrderRevisionReadScope::forViewer(viewer, {});
    const std::vector<Order> &orders = *m_orders.value();
    QStringList ids;
    ids.reserve(qsizetype(orders.size()));
    for (const Order &order : orders)
        ids.append(order.id());
    return OrderRevisionReadScope::ofOrders(ids);
}

void OrdersListController::followRevisionBadgeScope()
{
    if (!m_revisionBadges)
        return;
    OrderRevisionReadScope scope = revisionReadScope();
    // Before the first start, an empty list of ids waits. Once started, any change of scope starts
    // the watch again: from orders A, B to A, B, C, or down to none.
    if (m_revisionBadges->started ? scope == m_revisionBadges->scope : !scope.isWholeCollection() && scope.orderIds().isEmpty())
        return; // unchanged, or no order to ask about yet
    OrderRevisionRepository *revisions = m_dependencies.orderRevisionRepository();
    if (!revisions)
        return;
    m_revisionBadges->scope = scope;
    m_revisionBadges->started = true;
    // The old watch ends before the new one begins, so sets for the former scope do not mix with
    // the new ones.
    m_revisionBadges->registration.remove();
    // The callback holds its own copy of the guard, because m_revisionBadges may be reset or
    // restarted while a delivery is on its way.
    const LiveListWatch::Guard guard = m_revisionBadges->guard;
    m_revisionBadges->registration = revisions->watchRevisionBadgeSets(
        std::move(scope),
        [this, guard](const OrderRevisionBadgeSets &sets) {
            if (guard.accepts())
                setRevisionBadgeSets(sets.pendingOrderIds, sets.revisedOrderIds);
        },
        [](std::exception_ptr) {
            // The last delivered badge sets stay.
        });
}

// Without a signed-in user or a repository no watch starts, and the empty registration stands for
// that.
CloudListenerRegistration OrdersListController::watchUsers(const std::optional<AppUser> &user, const LiveListWatch::Guard &guard)
{
    UserRepository *users = m_dependencies.userRepository();
    if (!user || !users)
        return {};
    return users->watchUsers(
        [this, guard](const std::vector<AppUser> &delivered) {
            if (guard.accepts())
                setUsers(delivered);
        },
        [](const CloudException &) {
            // The last delivered users stay.
        });
}

QCoro::Task<void> OrdersListController::loadOrders()
{
    auto loading = m_watch.load();
    co_await loading;
}

QCoro::Task<void> OrdersListController::refreshOrders()
{
    auto refreshing = m_watch.refresh();
    co_await refreshing;
}

// Reads orders, badge sets and users one after the other and shows each part as it arrives. The
// guard is asked after every wait, because the user or company may have changed meanwhile and the
// result would land in another list. A missing repository counts as an empty result.
QCoro::Task<void> OrdersListController::reloadOrdersFromStorage(std::optional<AppUser> user, LiveListWatch::Guard guard)
{
    std::vector<Order> orders;
    if (OrderRepository *repository = m_dependencies.orderRepository()) {
        auto reading = repository->getOrders(user);
        orders = co_await reading;
    }
    if (!guard.current())
        co_return;
    setOrders(std::move(orders));

    OrderRevisionBadgeSets sets;
    if (OrderRevisionRepository *revisions = m_dependencies.orderRevisionRepository()) {
        // The scope is made from the orders just set, so this read cannot move ahead of setOrders.
        auto reading = revisions->getRevisionBadgeSets(revisionReadScope());
        sets = co_await reading;
    }
    if (!guard.current())
        co_return;
    setRevisionBadgeSets(sets.pendingOrderIds, sets.revisedOrderIds);
    publishActiveOfferIds();

    std::vector<AppUser> users;
    // Without a user none are read, and the empty list then replaces the users held.
    if (UserRepository *repository = m_dependencies.userRepository(); repository && user) {
        auto reading = repository->getUsers();
        users = co_await reading;
    }
    if (!guard.current())
        co_return;
    setUsers(std::move(users));
}

// Empties the records only; the search, the filter, the selection and the composition stay as they
// are.
void OrdersListController::clearHeld()
{
    setOrders({});
    setUsers({});
    setRevisionBadgeSets({}, {});
}

void OrdersListController::prepareForReload()
{
    m_watch.prepareForReload();
}

// A single read beside the live watch, for the moment a detail page closes and its order may have
// gained a revision.
QCoro::Task<void> OrdersListController::refreshRevisionBadgeOrderIds()
{
    OrderRevisionRepository *revisions = m_dependencies.orderRevisionRepository();
    if (!revisions)
        co_return;
    auto reading = attempt(revisions->getRevisionBadgeSets(revisionReadScope()));
    const Attempt<OrderRevisionBadgeSets> read = co_await reading;
    // A failed read leaves the badges as they are, without a word.
    if (read.failure || !read.value)
        co_return;
    setRevisionBadgeSets(read.value->pendingOrderIds, read.value->revisedOrderIds);
}

QCoro::Task<void> OrdersListController::reset()
{
    m_watch.reset();
    co_return;
}

// Records ----------------------------------------------------------------------------------

void OrdersListController::replaceOrderInCache(const Order &order)
{
    // The held list is shared and const, so the change is made on a copy that goes through
    // setOrders, which keeps the offer counts and the rows in step.
    std::vector<Order> orders = *m_orders.value();
    bool replaced = false;
    for (Order &held : orders) {
        if (held.id() == order.id()) {
            held = order;
            replaced = true;
        }
    }
    // An id that is not held leaves the list untouched and rebuilds nothing, but the offer ids are
    // published either way.
    if (replaced)
        setOrders(orders);
    publishActiveOfferIds();
}

// A value of any other type is ignored.
void OrdersListController::replaceOrderValue(const QVariant &order)
{
    if (order.metaType() == QMetaType::fromType<Order>())
        replaceOrderInCache(*static_cast<const Order *>(order.constData()));
}

void OrdersListController::removeFromCache(const QString &orderId)
{
    std::vector<Order> orders = *m_orders.value();
    std::erase_if(orders, [&](const Order &held) { return held.id() == orderId; });
    // The size tells whether an order was removed, so an unknown id causes no rebuild.
    if (orders.size() != m_orders.value()->size())
        setOrders(std::move(orders));
    // Checked apart from the removal: a selected id is cleared even when the list no longer holds
    // its order.
    if (m_selectedOrderId.value() == orderId)
        m_selectedOrderId = std::nullopt;
}

// Returns at once; the refresh runs detached and the callback emits refreshEnded for the view.
void OrdersListController::startRefresh()
{
    DetachedTask::start(m_watch.refreshForView([this] { Q_EMIT refreshEnded(); }));
}

} // namespace quorvalin
