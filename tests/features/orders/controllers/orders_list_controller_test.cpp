/*
 * Drives an OrdersListController through its public calls and checks the state it exposes, with
 * in-memory fakes standing in for the order, revision and user repositories. The fixture hands the
 * controller callbacks that read fixture fields, so a test changes the signed-in user or company
 * by assigning a field and calling startWatching again. Data enters either through the fakes'
 * stored lists, read at a start or a load, or through deliver and fail, which push into a running
 * watch. Coroutine work advances only when settle drains the event loop, and timed waits also need
 * the virtual clock moved forward, so the order of deliver, advance and settle calls matters.
 */
#include "features/orders/controllers/orders_list_controller.h"

#include "core/firebase/firebase_connectivity_guard.h"
#include "features/orders/services/orders_list_preferences_service.h"
#include "features/orders/utils/order_list_status_filter_selection_storage.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/coroutines.h"
#include "support/orders_list_fakes.h"
#include "support/timed_task.h"
#include "support/virtual_time_test.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace quorvalin {
namespace {

using F = OrderListStatusFilter;

// Orders built here share one creation time and differ only in the arguments, so an expected
// sequence of ids can't depend on dates.
Order listedOrder(const QString &id, const QString &offerId = QStringLiteral("offer-1"),
                  OrderStatus status = OrderStatus::pendingApproval, const QString &customer = QStringLiteral("Akar Su"))
{
    Order::Fields fields;
    fields.id = id;
    fields.sourceOfferId = offerId;
    fields.status = status;
    fields.customerTitle = customer;
    fields.createdAt = LocalDateTime(2026, 3, 4, 10, 0);
    return Order(std::move(fields));
}

// Keeps the sequence of the list, so comparing the result checks the order of the entries as well
// as which ones are present.
QStringList orderIdsOf(const std::vector<Order> &orders)
{
    QStringList ids;
    for (const Order &order : orders)
        ids.append(order.id());
    return ids;
}

// Sets no manager flag; a test that needs a viewer who sees every order adds it with copyWith.
AppUser listUser(const QString &id)
{
    return AppUser(id, QStringLiteral("Kullanıcı ") + id, id + QStringLiteral("@firma.test"));
}

// Owns the fakes, the preference store and the controller under test. The controller is declared
// last because it holds pointers to the members above it: members are destroyed in reverse order,
// so those outlive it.
class OrdersListControllerTest : public test::VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        // Built in dependency order: the preferences service takes a raw pointer to the store, and
        // the controller takes one to the service.
        store = std::make_unique<PreferenceStore>(backend);
        preferences = std::make_unique<OrdersListPreferencesService>(store.get());
        makeController();
    }
    void TearDown() override
    {
        // Runs what the test left queued, so that a save it triggered has reached the store before
        // the flush.
        settle();
        // A filter saved without waiting still awaits the store's write: let it finish.
        test::run(store->flush());
        // Lets the coroutines that the flush resumed finish while the controller they may belong
        // to still exists.
        settle();
        // The controller goes before the base class tears down its own part, rather than later
        // with the other members.
        controller.reset();
        VirtualTimeTest::TearDown();
    }

    // May be called again within a test to get a controller with fresh state. The fakes and the
    // store are shared with the previous controller, so their counters, failures and stored texts
    // carry over unless the test resets them.
    void makeController()
    {
        OrdersListController::Dependencies dependencies;
        // Returns the address of a fixture member, so a test may assign a new value to the fake
        // without the controller losing its repository.
        dependencies.orderRepository = [this] { return &orders; };
        dependencies.orderRevisionRepository = [this] { return &revisions; };
        dependencies.userRepository = [this] { return &users; };
        // Read through a callback at the time of the call, not captured as a value: assigning user
        // or company is enough for the next startWatching to see another scope.
        dependencies.currentUser = [this] { return user; };
        dependencies.companyId = [this] { return company; };
        dependencies.preferences = preferences.get();
        dependencies.publishActiveOrderOfferIds = [this](QSet<QString> ids) {
            // Keeps the latest published set and counts the calls. The count tells "nothing was
            // published" from "the same set was published again", which the set alone can't show.
            activeOfferIds = std::move(ids);
            ++publishes;
        };
        controller = std::make_unique<OrdersListController>(std::move(dependencies));
    }

    // Runs the event loop repeatedly because a resumed coroutine can post further events that a
    // single pass might leave behind. It doesn't move the virtual clock, so a wait on time stays
    // pending however often this runs.
    static void settle()
    {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    }

    std::shared_ptr<MemoryPreferenceBackend> backend = std::make_shared<MemoryPreferenceBackend>();
    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<OrdersListPreferencesService> preferences;
    test::OrdersListFakeOrders orders;
    test::OrdersListFakeRevisions revisions;
    test::OrdersListFakeUsers users;
    std::optional<AppUser> user = listUser(QStringLiteral("u1"));
    std::optional<QString> company = QStringLiteral("c1");
    QSet<QString> activeOfferIds;
    int publishes = 0;
    std::unique_ptr<OrdersListController> controller;
};

// Watch ------------------------------------------------------------------------------------

TEST_F(OrdersListControllerTest, OpeningTheTabTwiceStartsOneWatchAndBothWaitForTheFirstList)
{
    orders.orders = {listedOrder(QStringLiteral("a"))};
    test::TimedTask<void> first(controller->startWatching());
    test::TimedTask<void> second(controller->startWatching());
    // Checked before settle: the loading state is set as soon as the start is called, not when the
    // first list comes in.
    EXPECT_TRUE(controller->isLoading());
    EXPECT_FALSE(second.finished());
    settle();
    EXPECT_TRUE(first.finished());
    EXPECT_TRUE(second.finished());
    // Two calls, one watch per repository: the second call joined the start already under way.
    EXPECT_EQ(orders.watchesStarted, 1);
    EXPECT_EQ(revisions.watchesStarted, 1);
    EXPECT_EQ(users.watchesStarted, 1);
    EXPECT_FALSE(controller->isLoading());
    EXPECT_EQ(orderIdsOf(controller->orders()), QStringList{QStringLiteral("a")});

    // With the list already delivered and the scope unchanged, a further call completes without
    // starting anything.
    test::run(controller->startWatching());
    EXPECT_EQ(orders.watchesStarted, 1);
    EXPECT_EQ(users.watchesStarted, 1);
}

TEST_F(OrdersListControllerTest, TheRevisionBadgeWatchFollowsTheOrdersAViewerSees)
{
    orders.orders = {listedOrder(QStringLiteral("a"))};
    test::run(controller->startWatching());
    settle();
    ASSERT_FALSE(revisions.watchScopes.empty());
    // An ordinary viewer's badge watch is limited to the ids of the listed orders, here just "a".
    EXPECT_EQ(revisions.watchScopes.back(), OrderRevisionReadScope::ofOrders({QStringLiteral("a")}));
    // Later checks compare against this baseline, so they measure only the watches caused by the
    // deliveries that follow.
    const int started = revisions.watchesStarted;
    // The same orders, in whatever order, start nothing new.
    orders.deliver({listedOrder(QStringLiteral("a"))});
    settle();
    EXPECT_EQ(revisions.watchesStarted, started);
    orders.deliver({listedOrder(QStringLiteral("b")), listedOrder(QStringLiteral("a"))});
    settle();
    // Going from {a} to {b, a} changes the set of ids, so one new watch starts. The active count
    // of 1 shows that the narrower watch was ended rather than left running beside it.
    EXPECT_EQ(revisions.watchesStarted, started + 1);
    EXPECT_EQ(revisions.activeWatches(), 1);
    EXPECT_EQ(revisions.watchScopes.back(), OrderRevisionReadScope::ofOrders({QStringLiteral("a"), QStringLiteral("b")}));
    // The first set holds the orders with a pending revision, the second the revised ones.
    revisions.deliver({{QStringLiteral("b")}, {QStringLiteral("b")}});
    EXPECT_EQ(controller->pendingRevisionOrderIds(), QSet<QString>{QStringLiteral("b")});
    // Same two ids as before in the opposite sequence: the scope is compared by content, so the
    // count stays at started + 1.
    orders.deliver({listedOrder(QStringLiteral("a")), listedOrder(QStringLiteral("b"))});
    settle();
    EXPECT_EQ(revisions.watchesStarted, started + 1);
    // A one-shot read asks for the same orders.
    test::run(controller->refreshRevisionBadgeOrderIds());
    EXPECT_EQ(revisions.readScopes.back(), OrderRevisionReadScope::ofOrders({QStringLiteral("a"), QStringLiteral("b")}));

    // A viewer who sees every order reads the whole collection, whatever is listed.
    user = listUser(QStringLiteral("u2")).copyWith({.isManager = true});
    test::run(controller->startWatching());
    settle();
    // For the manager the scope no longer depends on the list, which is why delivering a different
    // order below leaves the watch alone.
    EXPECT_EQ(revisions.watchScopes.back(), OrderRevisionReadScope::wholeCollection());
    const int wholeStarted = revisions.watchesStarted;
    orders.deliver({listedOrder(QStringLiteral("c"))});
    settle();
    EXPECT_EQ(revisions.watchesStarted, wholeStarted);
    EXPECT_EQ(revisions.activeWatches(), 1);
}

TEST_F(OrdersListControllerTest, AnotherScopeRestartsEveryWatchAndKeepsTheOldListUntilTheNewOneArrives)
{
    orders.orders = {listedOrder(QStringLiteral("a"))};
    test::run(controller->startWatching());
    settle();

    user = listUser(QStringLiteral("u2"));
    orders.orders = {listedOrder(QStringLiteral("b"))};
    // The new watch stays silent until deliver is called, which opens the gap between the switch
    // and its first list that the next checks look at.
    orders.deliverOnStart = false;
    test::TimedTask<void> switching(controller->startWatching());
    settle();
    EXPECT_FALSE(switching.finished());
    // The list was not empty: no loading state, the old orders stay.
    EXPECT_FALSE(controller->isLoading());
    EXPECT_EQ(orderIdsOf(controller->orders()), QStringList{QStringLiteral("a")});
    // One watch for u1 and one for u2. Only one is active, so the first user's watch ended at the
    // switch and can't feed the list any more.
    EXPECT_EQ(orders.watchesStarted, 2);
    EXPECT_EQ(orders.activeWatches(), 1);
    EXPECT_EQ(orders.lastWatchUser->id(), QStringLiteral("u2"));
    EXPECT_EQ(revisions.watchesStarted, 2);
    EXPECT_EQ(users.watchesStarted, 2);
    orders.deliver(orders.orders);
    settle();
    EXPECT_TRUE(switching.finished());
    EXPECT_EQ(orderIdsOf(controller->orders()), QStringList{QStringLiteral("b")});

    // Nobody signed in (or no company): everything user-bound ends.
    company = QString();
    test::run(controller->startWatching());
    EXPECT_EQ(orders.activeWatches(), 0);
    EXPECT_TRUE(controller->orders().empty());
    // The order "b" had marked offer-1, so an empty set here means the callback was called again
    // to clear it, not merely that the list was emptied.
    EXPECT_TRUE(activeOfferIds.isEmpty());
    EXPECT_FALSE(controller->isLoading());
}

TEST_F(OrdersListControllerTest, AWatchThatEndedOrFailedIsStartedAgainWithTheSameScope)
{
    // Each case is a failure reported by a running watch, either after a list was shown or before
    // the first one arrived.
    struct Case {
        const char *name;
        bool listShown;
        std::exception_ptr failure;
    };
    const std::vector<Case> cases{
        {"unreachable, nothing shown", false, std::make_exception_ptr(FirebaseConnectivityBlockedException())},
        {"unreachable, a list shown", true, std::make_exception_ptr(FirebaseConnectivityBlockedException())},
        {"refused", false, std::make_exception_ptr(CloudException::permissionDenied())},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the fake's counters and stored orders, so the count of two watches at the end of
        // the loop is per case and not a running total.
        orders = {};
        makeController();
        if (c.listShown) {
            // The watch delivered a list, then failed.
            orders.orders = {listedOrder(QStringLiteral("kept"))};
            test::run(controller->startWatching());
            settle();
            orders.fail(c.failure);
        } else {
            // The watch fails before its first list: the wait ends all the same.
            orders.deliverOnStart = false;
            test::TimedTask<void> starting(controller->startWatching());
            settle();
            EXPECT_FALSE(starting.finished());
            orders.fail(c.failure);
            settle();
            EXPECT_TRUE(starting.finished());
            // The failure belongs to the watch, not to the call that started it: startWatching
            // ends normally, even for the refused case.
            EXPECT_FALSE(starting.outcome->failure);
        }
        // Holds for the unreachable cases too. A watch that started and then failed ends the
        // loading state, unlike one blocked at its start.
        EXPECT_FALSE(controller->isLoading());
        // A list already shown survives the failure, so "kept" is still there; without one the
        // list is simply empty.
        EXPECT_EQ(controller->orders().size(), c.listShown ? 1u : 0u);

        // The tab opens again (or connectivity returns) with the same scope: a new watch.
        orders.deliverOnStart = true;
        test::run(controller->startWatching());
        // The failed watch plus its replacement. If the scope alone decided whether to start, the
        // second call would be taken for a repeat and the count would stay at 1.
        EXPECT_EQ(orders.watchesStarted, 2);
        EXPECT_EQ(orders.activeWatches(), 1);
    }
}

TEST_F(OrdersListControllerTest, AWatchBlockedAtItsStartKeepsTheLoadingStateOnlyWithoutOrders)
{
    orders.startFailure = std::make_exception_ptr(FirebaseConnectivityBlockedException());
    // The blocked start doesn't throw here: the controller absorbs this exception and shows it as
    // continued loading.
    test::run(controller->startWatching());
    EXPECT_TRUE(controller->isLoading());
    // Connectivity returns: the same scope starts a new watch.
    orders.startFailure = nullptr;
    orders.orders = {listedOrder(QStringLiteral("a"))};
    test::run(controller->startWatching());
    settle();
    // The fake doesn't count the blocked attempt, so 1 is the watch started after connectivity
    // returned.
    EXPECT_EQ(orders.watchesStarted, 1);
    EXPECT_FALSE(controller->isLoading());

    // Any other failure to start reaches the caller.
    user = listUser(QStringLiteral("u9"));
    // The user was changed first because the current scope already has a live watch, and a
    // repeated call with it would start nothing that could fail.
    orders.startFailure = std::make_exception_ptr(CloudException::permissionDenied());
    EXPECT_THROW(test::run(controller->startWatching()), CloudException);
}

TEST_F(OrdersListControllerTest, ActiveOfferIdsNameTheOffersOfEveryOrderThatIsNotCancelled)
{
    // An order whose active offer differs from its source offer has to mark both ids, so this one
    // contributes offer-2 and offer-2-rev.
    Order::Fields revised = listedOrder(QStringLiteral("r"), QStringLiteral("offer-2"), OrderStatus::approved).fields();
    revised.activeSourceOfferId = QStringLiteral("offer-2-rev");
    orders.orders = {listedOrder(QStringLiteral("a"), QStringLiteral("offer-1")), Order(revised),
                     listedOrder(QStringLiteral("x"), QStringLiteral("offer-3"), OrderStatus::cancelled)};
    test::run(controller->startWatching());
    settle();
    // Of the three orders, "a" gives offer-1 and "r" gives its two ids; "x" is cancelled, so
    // offer-3 is left out.
    EXPECT_EQ(activeOfferIds, (QSet<QString>{QStringLiteral("offer-1"), QStringLiteral("offer-2"), QStringLiteral("offer-2-rev")}));

    // Cancelling the only order of an offer frees it.
    controller->replaceOrderInCache(listedOrder(QStringLiteral("a"), QStringLiteral("offer-1"), OrderStatus::cancelled));
    EXPECT_FALSE(activeOfferIds.contains(QStringLiteral("offer-1")));
    // A deletion keeps the offer marked until the next delivery.
    const int before = publishes;
    // Selected first so that the removal has a selection to clear; the check on selectedOrderId
    // below relies on it.
    controller->selectOrderForComposition(QStringLiteral("r"));
    controller->removeFromCache(QStringLiteral("r"));
    EXPECT_EQ(publishes, before);
    EXPECT_TRUE(activeOfferIds.contains(QStringLiteral("offer-2")));
    EXPECT_FALSE(controller->selectedOrderId().has_value());
    // The cancelled "a" stays in the list: cancelling affects the published offers, not whether
    // the order is shown.
    EXPECT_EQ(orderIdsOf(controller->orders()), (QStringList{QStringLiteral("a"), QStringLiteral("x")}));

    // An order the list does not hold is not added.
    controller->replaceOrderInCache(listedOrder(QStringLiteral("new")));
    // Replacement matches by id and does nothing when the id is missing, so "new" doesn't appear.
    EXPECT_EQ(orderIdsOf(controller->orders()), (QStringList{QStringLiteral("a"), QStringLiteral("x")}));

    // Deliveries keep the ids up to date one change at a time: an offer stays marked while one
    // of its orders is active.
    const struct {
        const char *name;
        std::vector<Order> delivered;
        QSet<QString> ids;
    } deliveries[] = {
        {"two orders of one offer", {listedOrder(QStringLiteral("a"), QStringLiteral("offer-1")), listedOrder(QStringLiteral("b"), QStringLiteral("offer-1"))}, {QStringLiteral("offer-1")}},
        {"one of them cancelled", {listedOrder(QStringLiteral("a"), QStringLiteral("offer-1"), OrderStatus::cancelled), listedOrder(QStringLiteral("b"), QStringLiteral("offer-1"))}, {QStringLiteral("offer-1")}},
        {"the other one gone", {listedOrder(QStringLiteral("a"), QStringLiteral("offer-1"), OrderStatus::cancelled)}, {}},
        {"reopened under another offer", {listedOrder(QStringLiteral("a"), QStringLiteral("offer-9"))}, {QStringLiteral("offer-9")}},
    };
    // The cases run in sequence on one controller, each delivery replacing the list left by the
    // one before, so their order matters. The first also drops offer-2 and offer-2-rev, which the
    // removal of "r" had left marked. Then offer-1 survives the cancelling of "a" because "b"
    // still uses it, goes when "b" does, and "a" comes back marking offer-9 instead.
    for (const auto &delivery : deliveries) {
        SCOPED_TRACE(delivery.name);
        orders.deliver(delivery.delivered);
        settle();
        EXPECT_EQ(activeOfferIds, delivery.ids);
    }
}

// Refresh ----------------------------------------------------------------------------------

TEST_F(OrdersListControllerTest, APullRefreshIsSharedLastsAtLeast400MsAndDropsLiveDeliveries)
{
    orders.orders = {listedOrder(QStringLiteral("a"))};
    test::run(controller->startWatching());
    settle();
    // Changes what a read returns without delivering it to the watch, so "b" can reach the list
    // only through the refresh.
    orders.orders = {listedOrder(QStringLiteral("b"))};
    revisions.sets.pendingOrderIds = {QStringLiteral("b")};

    // Taken from the virtual clock before the refresh starts, so the duration measured below is
    // exact.
    const qint64 began = clock->nowMicrosecondsSinceEpoch();
    // Holds the read open, so both pulls and the live deliveries below fall within one running
    // refresh.
    orders.readGate.close();
    test::TimedTask<void> first(controller->refreshOrders());
    test::TimedTask<void> second(controller->refreshOrders());
    EXPECT_TRUE(controller->isLoading());
    // A pull empties the list at once, unlike a change of scope, which keeps the old orders on
    // show.
    EXPECT_TRUE(controller->orders().empty());
    orders.deliver({listedOrder(QStringLiteral("late"))});
    revisions.deliver({{QStringLiteral("late")}, {}});
    EXPECT_TRUE(controller->orders().empty());
    EXPECT_TRUE(controller->pendingRevisionOrderIds().isEmpty());
    orders.readGate.open();
    settle();
    // The read has already finished, but the refresh is still waiting out its minimum time, and a
    // delivery in that stretch is dropped as well.
    orders.deliver({listedOrder(QStringLiteral("later"))});
    // One millisecond short of the minimum: the refresh must still be running at 399 ms and end at
    // exactly 400 ms.
    clock->advance(399ms);
    settle();
    EXPECT_FALSE(first.finished());
    EXPECT_TRUE(controller->isLoading());
    clock->advance(1ms);
    settle();
    ASSERT_TRUE(first.finished());
    ASSERT_TRUE(second.finished());
    EXPECT_EQ(first.finishedAfterMs(began), 400);
    EXPECT_EQ(orders.reads, 1);
    // The list holds what the read returned; neither "late" nor "later" got in, although "later"
    // came after the read.
    EXPECT_EQ(orderIdsOf(controller->orders()), QStringList{QStringLiteral("b")});
    EXPECT_EQ(controller->pendingRevisionOrderIds(), QSet<QString>{QStringLiteral("b")});
    EXPECT_FALSE(controller->isLoading());

    // After the refresh the watch is heard again, and a new pull starts a new refresh.
    orders.deliver({listedOrder(QStringLiteral("c"))});
    // No settle is needed: a delivery to a running watch updates the list within the call.
    EXPECT_EQ(orderIdsOf(controller->orders()), QStringList{QStringLiteral("c")});
    test::TimedTask<void> third(controller->refreshOrders());
    clock->advance(400ms);
    settle();
    EXPECT_TRUE(third.finished());
    EXPECT_EQ(orders.reads, 2);
}

TEST_F(OrdersListControllerTest, AFailedLoadOrRefreshKeepsTheLoadingStateOnlyWhileTheCloudIsUnreachable)
{
    struct Case {
        const char *name;
        bool refresh;
        std::exception_ptr failure;
        bool loadingAfter;
        // True when the failure must reach the caller. In these cases it is the opposite of
        // loadingAfter: an unreachable cloud keeps the loading state and stays silent, a refusal
        // ends it and is thrown.
        bool reported;
    };
    const std::vector<Case> cases{
        {"refresh, unreachable", true, std::make_exception_ptr(FirebaseConnectivityBlockedException()), true, false},
        {"refresh, refused", true, std::make_exception_ptr(CloudException::permissionDenied()), false, true},
        {"load, unreachable", false, std::make_exception_ptr(FirebaseConnectivityBlockedException()), true, false},
        {"load, refused", false, std::make_exception_ptr(CloudException::permissionDenied()), false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeController();
        orders.readFailure = c.failure;
        test::TimedTask<void> running(c.refresh ? controller->refreshOrders() : controller->loadOrders());
        // Covers the minimum duration of a refresh, so the refresh cases can finish even though
        // their read fails at once.
        clock->advance(400ms);
        settle();
        ASSERT_TRUE(running.finished());
        EXPECT_EQ(bool(running.outcome->failure), c.reported);
        EXPECT_EQ(controller->isLoading(), c.loadingAfter);
        // The orders fake is shared by the controllers of all the cases, so the failure is cleared
        // before the next one.
        orders.readFailure = nullptr;
    }
}

TEST_F(OrdersListControllerTest, LoadingReadsOrdersBadgesAndUsersAndPublishesTheOffers)
{
    orders.orders = {listedOrder(QStringLiteral("a"), QStringLiteral("offer-7"))};
    revisions.sets = {{QStringLiteral("a")}, {QStringLiteral("a"), QStringLiteral("z")}};
    users.users = {listUser(QStringLiteral("u1"))};
    test::run(controller->loadOrders());
    EXPECT_EQ(orderIdsOf(controller->orders()), QStringList{QStringLiteral("a")});
    // Includes "z", which isn't in the list: the badge ids are kept as read, not cut down to the
    // orders shown.
    EXPECT_EQ(controller->revisedOrderIds().size(), 2);
    EXPECT_EQ(controller->users().size(), 1u);
    EXPECT_EQ(activeOfferIds, QSet<QString>{QStringLiteral("offer-7")});
    EXPECT_FALSE(controller->isLoading());

    // A failed badge read after a page closed changes nothing.
    revisions.readFailure = std::make_exception_ptr(CloudException::unavailable());
    // The read fails, yet the call completes without throwing and the two revised ids from the
    // load remain.
    test::run(controller->refreshRevisionBadgeOrderIds());
    EXPECT_EQ(controller->revisedOrderIds().size(), 2);
}

// Filters ----------------------------------------------------------------------------------

TEST_F(OrdersListControllerTest, TheStoredFilterIsReadOnceAndEveryChangeIsWritten)
{
    // Pairs a stored text with the selection it must give. A space after the comma is accepted, as
    // in "onHold, cancelled", but a leading space makes the text unreadable, and so does "all"
    // combined with another filter.
    struct Case {
        const char *stored;
        OrderListStatusFilterSelection expected;
    };
    const std::vector<Case> cases{
        {"onHold", OrderListStatusFilterSelection::only(F::OnHold)},
        {"onHold, cancelled", OrderListStatusFilterSelection::of({F::OnHold, F::Cancelled})},
        // Unreadable texts are ignored: the selection stays.
        {"all,onHold", OrderListStatusFilterSelection::all()},
        {" onHold", OrderListStatusFilterSelection::all()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        store->setString(OrdersListPreferencesService::kStatusFilterKey, QLatin1String(c.stored));
        // A controller reads the stored filter only once, so each text needs a new one, created
        // after the text is stored.
        makeController();
        test::run(controller->startWatching());
        EXPECT_EQ(controller->statusFilterSelection(), c.expected);
    }

    controller->setStatusFilterSelection(OrderListStatusFilterSelection::of({F::OnHold, F::PendingApproval}));
    settle();
    // The text is written in a fixed order, pendingApproval before onHold, although the selection
    // was given the other way round.
    EXPECT_EQ(store->getString(OrdersListPreferencesService::kStatusFilterKey), QStringLiteral("pendingApproval,onHold"));
    // A later start does not read the store again.
    store->setString(OrdersListPreferencesService::kStatusFilterKey, QStringLiteral("cancelled"));
    test::run(controller->loadOrders());
    EXPECT_EQ(controller->statusFilterSelection(), OrderListStatusFilterSelection::of({F::OnHold, F::PendingApproval}));
    // Setting the same selection writes nothing.
    controller->setStatusFilterSelection(OrderListStatusFilterSelection::of({F::PendingApproval, F::OnHold}));
    settle();
    // The planted "cancelled" acts as a marker: any write would have replaced it. The two filters
    // were passed in the opposite order, so the selection is compared as a set.
    EXPECT_EQ(store->getString(OrdersListPreferencesService::kStatusFilterKey), QStringLiteral("cancelled"));
}

TEST_F(OrdersListControllerTest, TheShownOrdersPassTheSelectionAndTheTrimmedSearch)
{
    Order::Fields held = listedOrder(QStringLiteral("held"), QStringLiteral("o2"), OrderStatus::pendingApproval, QStringLiteral("Deniz Yapı")).fields();
    // On hold is a flag beside the status: this order stays pendingApproval, and the OnHold filter
    // finds it through the flag.
    held.isOnHold = true;
    orders.orders = {listedOrder(QStringLiteral("p"), QStringLiteral("o1"), OrderStatus::pendingApproval, QStringLiteral("Akar Su")), Order(held),
                     listedOrder(QStringLiteral("c"), QStringLiteral("o3"), OrderStatus::cancelled, QStringLiteral("Deniz Gıda"))};
    test::run(controller->startWatching());
    settle();
    EXPECT_EQ(controller->filteredCount(), 3);

    controller->setStatusFilterSelection(OrderListStatusFilterSelection::only(F::OnHold));
    EXPECT_EQ(orderIdsOf(controller->filteredOrders()), QStringList{QStringLiteral("held")});
    // Lifts the status filter so that the search alone decides the next results; with OnHold still
    // set, "c" would be left out.
    controller->setStatusFilterSelection(OrderListStatusFilterSelection::all());
    controller->setSearchQuery(QStringLiteral("  deniz "));
    // The query is trimmed and compared without regard to case, so "  deniz " finds "Deniz Yapı"
    // and "Deniz Gıda". The matches keep the order of the list.
    EXPECT_EQ(orderIdsOf(controller->filteredOrders()), (QStringList{QStringLiteral("held"), QStringLiteral("c")}));
    EXPECT_EQ(controller->filteredCount(), 2);
    // Nothing is left after trimming, which counts as no search, so all three orders pass.
    controller->setSearchQuery(QStringLiteral("   "));
    EXPECT_EQ(controller->filteredCount(), 3);
    controller->setSearchQuery(QStringLiteral("yok"));
    EXPECT_EQ(controller->filteredCount(), 0);
    controller->clearSearchQuery();
    EXPECT_EQ(controller->searchQuery(), QString());
    EXPECT_EQ(controller->filteredCount(), 3);
}

// Composition ------------------------------------------------------------------------------

TEST_F(OrdersListControllerTest, LinkedPanesStackOnceAndCloseNewestFirst)
{
    using Pane = OrdersDesktopExtendedPane;
    orders.orders = {listedOrder(QStringLiteral("a"))};
    test::run(controller->startWatching());
    settle();
    // With no pane and no selection there is nothing to close, and false reports that.
    EXPECT_FALSE(controller->popCompositionPane());

    controller->selectOrderForComposition(QStringLiteral("a"));
    // Pane::none is ignored rather than stacked as an entry that would later take a pop to remove.
    controller->pushCompositionLinkedPane(Pane::none, true);
    EXPECT_TRUE(controller->linkedPanes().isEmpty());
    controller->pushCompositionLinkedPane(Pane::accounting, true);
    controller->pushCompositionLinkedPane(Pane::workOrder, true);
    EXPECT_EQ(controller->linkedPanes(), (QList<Pane>{Pane::accounting, Pane::workOrder}));
    controller->pushCompositionLinkedPane(Pane::accounting, true);
    // Pushing a pane that is already open moves it to the top instead of adding it twice:
    // [accounting, workOrder] becomes [workOrder, accounting].
    EXPECT_EQ(controller->linkedPanes(), (QList<Pane>{Pane::workOrder, Pane::accounting}));
    // On the desktop, the true argument, the list and detail stay in place and the top of the
    // stack is shown as the extended pane.
    EXPECT_EQ(controller->compositionMode(), OrdersCompositionMode::ListDetail);
    EXPECT_EQ(controller->extendedPane(), Pane::accounting);
    controller->setLinkedSourceOffer(Offer(Offer::Fields{}));
    controller->pushCompositionLinkedPane(Pane::sourceOffer, true);

    EXPECT_TRUE(controller->popCompositionPane());
    // Closing the source offer pane also drops the offer it showed, while the panes beneath it
    // stay untouched.
    EXPECT_FALSE(controller->linkedSourceOffer().has_value());
    EXPECT_EQ(controller->linkedPanes(), (QList<Pane>{Pane::workOrder, Pane::accounting}));
    EXPECT_TRUE(controller->popCompositionPane());
    EXPECT_TRUE(controller->popCompositionPane());
    EXPECT_TRUE(controller->linkedPanes().isEmpty());
    EXPECT_EQ(controller->extendedPane(), Pane::none);
    // Then the selection goes, then nothing is left.
    EXPECT_TRUE(controller->popCompositionPane());
    EXPECT_FALSE(controller->selectedOrderId().has_value());
    EXPECT_FALSE(controller->popCompositionPane());

    // Outside the desktop the single-pane form follows the top pane; selecting another order
    // closes every pane.
    controller->selectOrderForComposition(QStringLiteral("a"));
    controller->pushCompositionLinkedPane(Pane::workOrder, false);
    EXPECT_EQ(controller->compositionMode(), OrdersCompositionMode::DetailWorkOrder);
    // The same push that would fill the extended pane on the desktop changes the composition mode
    // here and leaves the extended pane empty.
    EXPECT_EQ(controller->extendedPane(), Pane::none);
    // Only "a" was delivered, so the panes close on a change of the selected id, whether or not
    // the list holds the new one.
    controller->selectOrderForComposition(QStringLiteral("b"));
    EXPECT_TRUE(controller->linkedPanes().isEmpty());
    EXPECT_EQ(controller->compositionMode(), OrdersCompositionMode::ListDetail);
}

} // namespace
} // namespace quorvalin
