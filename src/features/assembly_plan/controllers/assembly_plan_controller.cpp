/*
 * Keeps the assembly plan's day groups up to date from two live watches: the orders of the current
 * scope and the reservations in the range of the active period. Each delivery replaces its list
 * and rebuilds the groups, as does a change of period. Starting the orders watch also restarts the
 * reservations watch. Generation counters make callbacks of replaced subscriptions harmless, and
 * failed watches are retried with growing delays where a retry can help. The scope key gates the
 * reservations watch: while it is empty, nothing subscribes to reservations.
 */
#include "features/assembly_plan/controllers/assembly_plan_controller.h"

#include "core/app/app_repository_registry.h"
#include "core/hooks/auth_session_hooks.h"
#include "core/utils/detached_task.h"
#include "features/assembly_plan/repositories/assembly_reservation_repository.h"
#include "features/assembly_plan/services/assembly_plan_service.h"
#include "features/assembly_plan/utils/assembly_plan_date_codec.h"
#include "features/assembly_plan/utils/assembly_plan_grouping.h"
#include "features/assembly_plan/utils/assembly_plan_policy.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/offers/utils/offer_owner_identity.h"
#include "features/orders/controllers/order_detail_controller.h"
#include "features/orders/pages/order_detail/order_detail_page_route.h"
#include "features/orders/repositories/order_repository.h"
#include "features/reporting/models/reporting_period_resolver.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/errors/failure_text.h"
#include "platform/errors/format_error.h"
#include "platform/errors/type_error.h"

#include <QDebug>
#include <QPointer>
#include <QUuid>

#include <algorithm>
#include <stdexcept>

namespace quorvalin {

namespace {

constexpr std::chrono::milliseconds kFirstRestartDelay{500};
constexpr std::chrono::milliseconds kLongestRestartDelay{30000};

// Doubles the wait up to the limit: 500 ms, then 1, 2, 4, 8 and 16 s, then 30 s, since 32 s is cut
// to the limit.
std::chrono::milliseconds nextRestartDelay(std::chrono::milliseconds delay)
{
    return std::min(delay * 2, kLongestRestartDelay);
}

QString todayDateKey()
{
    return AssemblyPlanDateCodec::dateKeyFromUtc(LocalDateTime::now());
}

QCoro::Task<void> openPlanOrderDetail(QQuickItem *context, Order order, std::function<void(const Order &)> onOrderUpdated)
{
    auto showing = OrderDetailPageRoute::open(context, std::move(order), std::move(onOrderUpdated), true);
    co_await showing;
}

// The order and the dependencies are taken by value and the detail controller is a local of the
// coroutine, so all of them live until the awaited write has finished.
QCoro::Task<std::optional<Order>> clearPlanOrderAssemblyDate(Order order, OrderDetailControllerDependencies dependencies)
{
    OrderDetailController detail(std::move(order), {}, std::move(dependencies));
    auto clearing = detail.clearPlannedAssemblyDate();
    const std::optional<Order> cleared = co_await clearing;
    co_return cleared;
}

// A random UUID in its 36-character form, with hyphens but no braces.
QString newVersion4Id()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// A record that cannot be read stays unreadable however often the watch starts again.
bool isUnreadableRecord(const std::exception_ptr &failure)
{
    // An exception_ptr does not reveal its type, so the failure is thrown again and sorted by the
    // handlers. The pointer must hold an exception; rethrowing a null one is undefined.
    try {
        std::rethrow_exception(failure);
    } catch (const FormatError &) {
        return true;
    } catch (const TypeError &) {
        return true;
    } catch (...) {
        return false; // any other failure
    }
}

} // namespace

void AssemblyPlanController::registerHooks(AuthSessionHooks &hooks)
{
    hooks.resetAssemblyPlan = &AssemblyPlanController::resetInstance;
}

// Fills each seam the caller left empty with the application's own implementation, so a caller can
// replace single ones. The seams must be complete before the watches start, because the watch
// source calls companyId without testing it.
AssemblyPlanController::AssemblyPlanController(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_dependencies(std::move(dependencies)), m_ordersWatch(ordersWatchSource())
{
    if (!m_dependencies.orderRepository)
        m_dependencies.orderRepository = &AppRepositoryRegistry::orderRepository;
    if (!m_dependencies.reservationRepository)
        m_dependencies.reservationRepository = &AppRepositoryRegistry::assemblyReservationRepository;
    if (!m_dependencies.currentUser)
        m_dependencies.currentUser = [] { return AuthController::instance().currentUser(); };
    if (!m_dependencies.companyId)
        m_dependencies.companyId = &LiveListWatch::resolvedCompanyId;
    if (!m_dependencies.ownerId)
        m_dependencies.ownerId = &OfferOwnerIdentity::currentOwnerId;
    if (!m_dependencies.newId)
        m_dependencies.newId = &newVersion4Id;
    if (!m_dependencies.openDetail)
        m_dependencies.openDetail = &openPlanOrderDetail;
    if (!m_dependencies.clearPlannedAssemblyDate) {
        // The order detail's own rule and write, on the plan's store and user.
        m_dependencies.clearPlannedAssemblyDate = [this](Order order) {
            // The seams are read when a date is cleared, not when this function is created, so it
            // uses whatever is set at that moment.
            OrderDetailControllerDependencies detail;
            detail.orderRepository = m_dependencies.orderRepository;
            detail.currentUser = m_dependencies.currentUser;
            return clearPlanOrderAssemblyDate(std::move(order), std::move(detail));
        };
    }

    m_isLoading.setBinding([this] { return m_ordersWatch.isLoadingProperty().value(); });
    m_activePeriod = ReportingPeriodResolver::resolve(LocalDateTime::now(), m_periodType.value());
    m_selectedDateKey = todayDateKey();
}

AssemblyPlanController::~AssemblyPlanController() = default;

// Watching -----------------------------------------------------------------------------------

LiveListWatch::Source AssemblyPlanController::ordersWatchSource()
{
    // This runs in the constructor's initialiser list, before the default seams are filled in. The
    // functions below therefore capture only the controller and look the seams up when they are
    // called.
    LiveListWatch::Source source;
    source.name = QStringLiteral("Assembly plan orders");
    source.currentUser = [this] { return currentUser(); };
    source.companyId = [this] { return m_dependencies.companyId(); };
    source.watch = [this](const std::optional<AppUser> &user, const LiveListWatch::Feed &feed) -> std::optional<CloudListenerRegistration> {
        return watchOrders(user, feed);
    };
    // The plan has no pull refresh: its lists come from the watches alone.
    source.reload = [](std::optional<AppUser>, LiveListWatch::Guard) -> QCoro::Task<void> { co_return; };
    // Empties the orders but does not rebuild the day groups; reset() clears those itself.
    source.clear = [this] { publishOrders({}); };
    source.isEmpty = [this] { return m_orders.empty(); };
    return source;
}

// Subscribes to the orders for the user and then brings the reservations watch in line. The new
// generation makes failures of an earlier subscription stale, so they can neither end this watch
// nor plan a second restart.
CloudListenerRegistration AssemblyPlanController::watchOrders(const std::optional<AppUser> &user, const LiveListWatch::Feed &feed)
{
    const quint64 generation = ++m_ordersGeneration;
    // Set before subscribing, because a failure inside the call clears it again and the
    // reservations restart at the end depends on it.
    m_scopeKey = m_ordersWatch.scopeKeyOf(user);
    // This start serves a restart that is still waiting.
    m_ordersRestartTimer.cancel();
    m_ordersRestartScheduled = false;
    // The feed's failure handler is wrapped instead of passed on directly, so that the feed hears
    // of a failure once and the controller then decides about a restart.
    const std::function<void(std::exception_ptr)> endWatch = feed.failures();
    auto onFailure = [this, generation, endWatch](std::exception_ptr failure) {
        if (generation != m_ordersGeneration)
            return;
        // The watch no longer counts: a later failure of the same subscription changes nothing.
        ++m_ordersGeneration;
        endWatch(failure);
        onOrdersWatchFailed(failure);
    };
    CloudListenerRegistration registration;
    try {
        registration = orderRepository().watchOrdersForAssemblyPlan(
            user, feed.deliveries<std::vector<Order>>([this](const std::vector<Order> &orders) { onOrdersDelivered(orders); }), onFailure);
    } catch (...) {
        // A watch that cannot start fails like one that broke off: the same restart rules.
        onFailure(std::current_exception());
    }
    // Runs after a failed start too: the scope key is empty by then, so this only stops the old
    // reservations watch.
    restartReservationWatch();
    return registration;
}

// A delivery shows that the watch works, so the next failure waits only 500 ms again. The orders
// must be published before the groups are rebuilt, as the groups are built from the stored list.
void AssemblyPlanController::onOrdersDelivered(const std::vector<Order> &orders)
{
    m_ordersRestartDelay = kFirstRestartDelay;
    publishOrders(orders);
    rebuildGroups();
}

// Both branches leave the scope key empty, since scheduling a restart clears it as well. Until a
// new start sets it, a reservations retry that comes due does nothing.
void AssemblyPlanController::onOrdersWatchFailed(const std::exception_ptr &failure)
{
    // The orders watch has written its debug line.
    if (shouldRestartWatch(failure))
        scheduleOrdersWatchRestart();
    else
        m_scopeKey.reset();
}

void AssemblyPlanController::scheduleOrdersWatchRestart()
{
    // One pending restart is enough; a second call would otherwise double the delay again and
    // replace the timer.
    if (m_ordersRestartScheduled)
        return;
    m_ordersRestartScheduled = true;
    m_scopeKey.reset();
    const std::chrono::milliseconds delay = m_ordersRestartDelay;
    // The current delay is used for this restart and the doubled one is kept for the next failure,
    // so the first wait is 500 ms and the second 1 s.
    m_ordersRestartDelay = nextRestartDelay(delay);
    m_ordersRestartTimer = Clock::instance().singleShot(delay, [this] {
        // Lowered before the check, so the flag does not outlive the timer when no start follows.
        m_ordersRestartScheduled = false;
        // User and company are asked again because either may have gone while the timer was
        // waiting.
        const std::optional<QString> companyId = m_dependencies.companyId();
        if (currentUser() && companyId && !companyId->isEmpty())
            DetachedTask::start(startWatching());
    });
}

// Replaces the reservations subscription with one for the active period, or just ends it when
// there is no scope key. The generation rises before the old subscription is dropped, so anything
// that one still delivers is ignored.
void AssemblyPlanController::restartReservationWatch()
{
    m_reservationsRestartTimer.cancel();
    // Whatever the present subscription still sends belongs to a range no longer shown.
    const quint64 generation = ++m_reservationsGeneration;
    m_reservationsSubscription.reset();
    if (!m_scopeKey)
        return;
    const auto [startKey, endKey] = AssemblyPlanService::weekRange(m_activePeriod);
    // Each callback carries the generation it was created with and acts only while that is still
    // the current one. Without this, a late delivery for the previous week could overwrite the
    // list of the week now shown.
    auto onReservations = [this, generation](const std::vector<AssemblyReservation> &reservations) {
        if (generation != m_reservationsGeneration)
            return;
        m_reservationsRestartDelay = kFirstRestartDelay;
        publishReservations(reservations);
        rebuildGroups();
    };
    auto onFailure = [this, generation](std::exception_ptr failure) {
        if (generation != m_reservationsGeneration)
            return;
        onReservationsWatchFailed(failure);
    };
    CloudListenerRegistration registration;
    try {
        registration = reservationRepository().watchReservationsInRange(startKey, endKey, onReservations, onFailure);
    } catch (...) {
        onFailure(std::current_exception());
    }
    // A watch that failed inside the call is already over.
    if (generation == m_reservationsGeneration)
        m_reservationsSubscription = std::move(registration);
}

// Ends the reservations watch and retries it alone; the orders watch keeps running. Raising the
// generation also tells restartReservationWatch, when the failure came during its call, not to
// store the registration.
void AssemblyPlanController::onReservationsWatchFailed(const std::exception_ptr &failure)
{
    qDebug().noquote() << QStringLiteral("Assembly plan reservations watch failed: ") + failureText(failure);
    ++m_reservationsGeneration;
    m_reservationsSubscription.reset();
    if (!shouldRestartWatch(failure)) {
        // With the key empty, a change of period subscribes to nothing until a new start sets the
        // key again.
        m_scopeKey.reset();
        return;
    }
    const std::chrono::milliseconds delay = m_reservationsRestartDelay;
    // This delay is separate from the orders' one, so trouble with one watch does not slow down
    // the other.
    m_reservationsRestartDelay = nextRestartDelay(delay);
    m_reservationsRestartTimer = Clock::instance().singleShot(delay, [this] {
        if (m_scopeKey)
            restartReservationWatch();
    });
}

// A retry makes sense only with a signed-in user, a company and a failure that may pass. A failure
// without a cloud error code is retried, as is one with any code other than the two named below.
bool AssemblyPlanController::shouldRestartWatch(const std::exception_ptr &failure) const
{
    if (!currentUser())
        return false;
    const std::optional<QString> companyId = m_dependencies.companyId();
    if (!companyId || companyId->isEmpty())
        return false;
    if (isUnreadableRecord(failure))
        return false;
    const std::optional<QString> code = cloudErrorCodeOf(failure);
    return !code || (*code != QLatin1String("permission-denied") && *code != QLatin1String("unauthenticated"));
}

std::optional<QString> AssemblyPlanController::scopeKey() const
{
    return m_ordersWatch.scopeKeyOf(currentUser());
}

// Can be called repeatedly: it starts what is not running for the present scope and keeps what is.
// Without a scope it clears the plan instead.
QCoro::Task<void> AssemblyPlanController::startWatching()
{
    const std::optional<QString> scope = scopeKey();
    if (!scope) {
        auto resetting = reset();
        co_await resetting;
        co_return;
    }
    // Another company or user: nothing of the last one may stay on screen. A restart for the same
    // scope keeps the lists shown until the new ones arrive.
    if (m_scopeKey && *m_scopeKey != *scope) {
        auto resetting = reset();
        co_await resetting;
    }
    // Starts the orders watch when none runs for this scope (watchOrders starts the reservations
    // too), and keeps a running one; a reservations watch that ended starts again.
    const quint64 ordersGeneration = m_ordersGeneration;
    auto starting = m_ordersWatch.start();
    // watchOrders raises the generation first thing, so an unchanged number means that the running
    // orders watch was kept and the reservations have not been handled yet.
    if (ordersGeneration == m_ordersGeneration) {
        // A reservations failure that was not worth retrying has emptied the key; it must be back
        // before restartReservationWatch, which otherwise returns without subscribing.
        m_scopeKey = scope;
        if (!m_reservationsSubscription)
            restartReservationWatch();
    }
    // Awaited last, so that the reservations do not have to wait for the orders.
    co_await starting;
}

// Stops both watches, pending restarts included, and empties the plan. Raising both generations
// silences callbacks still on their way. The period type and the active period stay as they are.
QCoro::Task<void> AssemblyPlanController::reset()
{
    m_ordersWatch.reset();
    ++m_ordersGeneration;
    ++m_reservationsGeneration;
    m_reservationsSubscription.reset();
    m_ordersRestartTimer.cancel();
    m_reservationsRestartTimer.cancel();
    m_ordersRestartScheduled = false;
    m_ordersRestartDelay = kFirstRestartDelay;
    m_reservationsRestartDelay = kFirstRestartDelay;
    m_scopeKey.reset();
    // The orders went with the orders watch.
    publishReservations({});
    m_dayGroups.clear();
    emit dayGroupsChanged();
    // Today may lie outside a period that was kept; the next rebuildGroups then moves the
    // selection into it.
    m_selectedDateKey = todayDateKey();
    co_return;
}

// Period and selection -------------------------------------------------------------------------

void AssemblyPlanController::goToCurrentPeriod()
{
    setActivePeriod(ReportingPeriodResolver::resolve(LocalDateTime::now(), periodType()));
}

void AssemblyPlanController::goToNextPeriod()
{
    setActivePeriod(ReportingPeriodResolver::next(m_activePeriod));
}

void AssemblyPlanController::goToPreviousPeriod()
{
    setActivePeriod(ReportingPeriodResolver::previous(m_activePeriod));
}

void AssemblyPlanController::setPeriodType(ReportingPeriodType type)
{
    // Choosing the type already in use must not throw the user back from the period being viewed
    // to the current one.
    if (type == periodType())
        return;
    m_periodType = type;
    setActivePeriod(ReportingPeriodResolver::resolve(LocalDateTime::now(), type));
}

// The common path for every change of period. The selection moves first, then the watch changes
// its range. The groups are rebuilt at once from the lists at hand and again when the new range
// delivers.
void AssemblyPlanController::setActivePeriod(ReportingPeriod period)
{
    m_activePeriod = std::move(period);
    emit activePeriodChanged();
    syncSelectedDateToActivePeriod();
    restartReservationWatch();
    rebuildGroups();
}

void AssemblyPlanController::selectDateKey(const QString &dateKey)
{
    // Keys outside the shown days are ignored, so the selection always names a day that can be
    // displayed.
    if (!AssemblyPlanService::weekDateKeys(m_activePeriod).contains(dateKey))
        return;
    m_selectedDateKey = dateKey;
}

// Unlike syncSelectedDateToActivePeriod, this keeps a selection that is still shown, so a delivery
// does not move the user to another day.
void AssemblyPlanController::ensureSelectedDateInPeriod()
{
    const QStringList shown = AssemblyPlanService::weekDateKeys(m_activePeriod);
    if (!shown.isEmpty() && !shown.contains(selectedDateKey()))
        syncSelectedDateToActivePeriod();
}

void AssemblyPlanController::syncSelectedDateToActivePeriod()
{
    const QStringList shown = AssemblyPlanService::weekDateKeys(m_activePeriod);
    if (shown.isEmpty())
        return;
    const QString today = todayDateKey();
    // Today wins if the period shows it; otherwise the first shown day is taken, even when the old
    // selection would still fit.
    m_selectedDateKey = shown.contains(today) ? today : shown.first();
}

// Orders ---------------------------------------------------------------------------------------

QCoro::Task<void> AssemblyPlanController::openOrderDetail(QQuickItem *context, Order order)
{
    if (!AssemblyPlanPolicy::canOpenOrderDetail(order, currentUser()))
        co_return;
    // The detail page may outlive the controller; the guarded pointer turns later updates into
    // no-ops.
    QPointer<AssemblyPlanController> self = this;
    auto onOrderUpdated = [self](const Order &updated) {
        if (self)
            self->replaceOrder(updated);
    };
    // A copy: a test may replace the seam while the page is open.
    const auto openDetail = m_dependencies.openDetail;
    auto showing = openDetail(context, std::move(order), onOrderUpdated);
    co_await showing;
}

// Puts an edited order into the plan without waiting for the watch to deliver it. An order the
// plan does not hold is ignored, not added.
void AssemblyPlanController::replaceOrder(const Order &order)
{
    const auto found = std::find_if(m_orders.begin(), m_orders.end(), [&](const Order &held) { return held.id() == order.id(); });
    if (found == m_orders.end())
        return;
    std::vector<Order> orders = m_orders;
    orders[std::size_t(found - m_orders.begin())] = order;
    publishOrders(std::move(orders));
    rebuildGroups();
}

// Must run after every change to the period, the orders or the reservations, as the groups are not
// computed on demand.
void AssemblyPlanController::rebuildGroups()
{
    m_dayGroups = AssemblyPlanGrouping::buildWeekGroups(m_activePeriod, m_orders, m_reservations);
    emit dayGroupsChanged();
    ensureSelectedDateInPeriod();
}

// Shared -----------------------------------------------------------------------------------------

std::optional<AppUser> AssemblyPlanController::currentUser() const
{
    return m_dependencies.currentUser ? m_dependencies.currentUser() : std::nullopt;
}

// Both watches call their repository getter inside a try block, so a missing repository is handled
// there like any watch that could not start.
OrderRepository &AssemblyPlanController::orderRepository() const
{
    OrderRepository *repository = m_dependencies.orderRepository ? m_dependencies.orderRepository() : nullptr;
    if (!repository)
        throw std::logic_error("no order repository");
    return *repository;
}

AssemblyReservationRepository &AssemblyPlanController::reservationRepository() const
{
    AssemblyReservationRepository *repository = m_dependencies.reservationRepository ? m_dependencies.reservationRepository() : nullptr;
    if (!repository)
        throw std::logic_error("no assembly reservation repository");
    return *repository;
}

// Counts saves so that overlapping ones work: with two running, the first to end lowers the depth
// from 2 to 1 and the plan still shows as saving.
void AssemblyPlanController::beginSaving()
{
    ++m_savingDepth;
    m_isSaving = true;
}

void AssemblyPlanController::endSaving()
{
    // Held at zero, so an extra call cannot make the next save go unnoticed.
    m_savingDepth = std::max(0, m_savingDepth - 1);
    m_isSaving = m_savingDepth > 0;
}

// Stores and announces the list only; callers that want the day groups to follow call
// rebuildGroups afterwards.
void AssemblyPlanController::publishOrders(std::vector<Order> orders)
{
    m_orders = std::move(orders);
    emit ordersChanged();
}

void AssemblyPlanController::publishReservations(std::vector<AssemblyReservation> reservations)
{
    m_reservations = std::move(reservations);
    emit reservationsChanged();
}

} // namespace quorvalin
