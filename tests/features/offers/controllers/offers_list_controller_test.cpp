/*
 * Runs an OffersListController against in-memory fakes and a virtual clock, and checks the list,
 * badges, rows, saved filter and pane stack it exposes. The fixture owns the fakes and gives the
 * controller lambdas that read fixture fields at call time, so a test switches member or company
 * by assigning a field. A closed gate in a fake holds a call open and a stored exception makes it
 * fail, which lets a test look at the controller halfway through an operation. After such a step
 * settle() runs the Qt event loop so that suspended coroutines can go on, and clock->advance()
 * moves time where a duration matters.
 */
#include "features/offers/controllers/offers_list_controller.h"

#include "core/firebase/firebase_connectivity_guard.h"
#include "features/offers/services/offer_order_lookup.h"
#include "features/offers/services/offers_list_preferences_service.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/coroutines.h"
#include "support/offers_list_fakes.h"
#include "support/timed_task.h"
#include "support/virtual_time_test.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace quorvalin {
namespace {

// City, phone and material are the same for offers built here, so a search hit on one of them hits
// the whole list. The search test relies on this with the phone number. Without a creator the
// offer has no user to take a prepared-by name from.
Offer listOffer(const QString &id, const QString &number, const QDateTime &date, const QString &customer = QStringLiteral("Akar Su"),
                std::optional<QString> creator = std::nullopt)
{
    Offer::Fields fields;
    fields.id = id;
    fields.offerNumber = number;
    fields.date = date;
    fields.customerTitle = customer;
    fields.city = QStringLiteral("Ankara");
    fields.contactPhone = QStringLiteral("+90 500 111 22 33");
    fields.material = QStringLiteral("Galvaniz");
    fields.createdByUserId = std::move(creator);
    return Offer(std::move(fields));
}

// Keeps the order of the offers, so comparing the result with a QStringList checks the sequence as
// well as the membership.
QStringList idsOf(const std::vector<Offer> &offers)
{
    QStringList ids;
    for (const Offer &offer : offers)
        ids.append(offer.id());
    return ids;
}

// Stands in for the order lookup that deleteOffer() consults. The fixture installs one shared
// instance for the process, and a test fills the set to make an offer count as having an order.
class ListLinkedOrders final : public OfferOrderLookup {
public:
    QSet<QString> linked;
    // Finishes without suspending. The id is taken by value, so the coroutine frame holds its own
    // copy.
    QCoro::Task<bool> hasLinkedOrderForOffer(QString offerId) override { co_return linked.contains(offerId); }
};

// The display name is derived from the id: "u2" becomes "Üye u2". Tests that search for or show a
// particular name override it with copyWith().
AppUser listMember(const QString &id, bool manager = false)
{
    return AppUser(id, QStringLiteral("Üye ") + id, id + QStringLiteral("@firma.test")).copyWith({.isManager = manager});
}

// Builds a fresh store, lookup and controller for every test. By default a manager "u1" of company
// "c1" is signed in, so startWatching() has a member and a company to work with unless the test
// changes them.
class OffersListControllerTest : public test::VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        // The preferences service is built from a raw pointer to this store, and the controller
        // from a raw pointer to that service, so they are created in this order.
        store = std::make_unique<PreferenceStore>(backend);
        preferences = std::make_unique<OffersListPreferencesService>(store.get());
        OfferOrderLookup::setInstance(orders);
        // Wednesday noon, local time.
        now = QDateTime(QDate(2026, 12, 16), QTime(12, 0));
        makeController();
    }
    // The order matters: leftover coroutines run and pending writes finish while the controller,
    // the fakes and the store still exist, and the base fixture is torn down last.
    void TearDown() override
    {
        settle();
        // A filter saved without waiting still awaits the store's write: let it finish.
        test::run(store->flush());
        // The controller goes before the lookup is cleared, so it is not left alive with a null
        // lookup. Clearing it matters because the instance is process-wide and would otherwise
        // carry over into the next test.
        controller.reset();
        OfferOrderLookup::setInstance(nullptr);
        VirtualTimeTest::TearDown();
    }

    // Also called inside table-driven tests to start a case with a new controller. The fakes, the
    // store and the lookup are kept, so a case must reset whatever it counts on them. The new
    // controller is constructed before the assignment destroys the old one.
    void makeController()
    {
        OffersListController::Dependencies dependencies;
        // Each lambda captures the fixture and is evaluated when the controller calls it.
        // Assigning user, company or now therefore takes effect without building another
        // controller.
        dependencies.offerRepository = [this] { return &offers; };
        dependencies.discountRequestRepository = [this] { return &requests; };
        dependencies.userRepository = [this] { return &users; };
        dependencies.currentUser = [this] { return user; };
        dependencies.companyId = [this] { return company; };
        dependencies.now = [this] { return now; };
        dependencies.preferences = preferences.get();
        controller = std::make_unique<OffersListController>(std::move(dependencies));
    }

    // One pass is not enough, because a coroutine resumed by one event may post another. Twenty
    // passes let such chains run out. Nothing here moves the virtual clock, so a wait on time
    // stays pending until the test advances it.
    static void settle()
    {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    }

    // Members are destroyed in reverse order of declaration. The controller is declared last, so
    // it goes before the fakes it holds pointers to, and the preferences service goes before its
    // store.
    std::shared_ptr<MemoryPreferenceBackend> backend = std::make_shared<MemoryPreferenceBackend>();
    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<OffersListPreferencesService> preferences;
    std::shared_ptr<ListLinkedOrders> orders = std::make_shared<ListLinkedOrders>();
    test::OffersListFakeOffers offers;
    test::OffersListFakeDiscountRequests requests;
    test::OffersListFakeUsers users;
    std::optional<AppUser> user = listMember(QStringLiteral("u1"), true);
    std::optional<QString> company = QStringLiteral("c1");
    QDateTime now;
    std::unique_ptr<OffersListController> controller;
};

// Watch ------------------------------------------------------------------------------------

TEST_F(OffersListControllerTest, OpeningTheTabTwiceStartsOneWatchAndBothWaitForTheFirstList)
{
    offers.offers = {listOffer(QStringLiteral("a"), QStringLiteral("18F3"), now)};
    // Both calls are made before the event loop runs, so the second one meets a watch that has
    // delivered nothing yet. It has to join that wait; returning at once would tell its caller
    // that the list is ready.
    test::TimedTask<void> first(controller->startWatching());
    test::TimedTask<void> second(controller->startWatching());
    EXPECT_TRUE(controller->isLoading());
    EXPECT_FALSE(second.finished());
    settle();
    EXPECT_TRUE(first.finished());
    EXPECT_TRUE(second.finished());
    // Two opens, but one watch each for offers, badges and users. A duplicate watch would show up
    // as 2 here.
    EXPECT_EQ(offers.watchesStarted, 1);
    EXPECT_EQ(requests.badgeWatchesStarted, 1);
    EXPECT_EQ(users.watchesStarted, 1);
    EXPECT_FALSE(controller->isLoading());
    EXPECT_EQ(idsOf(controller->offers()), QStringList{QStringLiteral("a")});

    // A later open with the same member and company restarts nothing.
    test::run(controller->startWatching());
    EXPECT_EQ(offers.watchesStarted, 1);
    EXPECT_EQ(users.watchesStarted, 1);
}

TEST_F(OffersListControllerTest, AnotherMemberReplacesTheWatchAndNoCompanyResetsTheList)
{
    offers.offers = {listOffer(QStringLiteral("a"), QStringLiteral("1"), now)};
    test::run(controller->startWatching());
    settle();
    // The active order ids and the selection are set so that the reset at the end of the test has
    // something to clear.
    controller->setActiveOrderOfferIds({QStringLiteral("a")});
    controller->selectOfferForComposition(QStringLiteral("a"));

    user = listMember(QStringLiteral("u2"));
    offers.offers = {listOffer(QStringLiteral("b"), QStringLiteral("2"), now)};
    test::run(controller->startWatching());
    settle();
    // Two watches started and one active means that the first was cancelled when the member
    // changed, not left running beside the second.
    EXPECT_EQ(offers.watchesStarted, 2);
    EXPECT_EQ(offers.activeWatches(), 1);
    EXPECT_EQ(offers.lastWatchUser->id(), QStringLiteral("u2"));
    EXPECT_EQ(idsOf(controller->offers()), QStringList{QStringLiteral("b")});
    // Staff see the badges of their own requests only.
    EXPECT_EQ(requests.badgeFilters.back(), std::optional<QString>(QStringLiteral("u2")));

    // The optional holds an empty string here and is not nullopt. An empty company id counts as no
    // company, so the watch is stopped and list, order ids and selection are cleared.
    company = QString();
    test::run(controller->startWatching());
    EXPECT_EQ(offers.activeWatches(), 0);
    EXPECT_TRUE(controller->offers().empty());
    EXPECT_TRUE(controller->activeOrderOfferIds().isEmpty());
    EXPECT_FALSE(controller->selectedOfferId().has_value());
    EXPECT_FALSE(controller->isLoading());
}

TEST_F(OffersListControllerTest, AWatchErrorEndsTheWaitAndTheNextOpenStartsAnew)
{
    // A row pairs the error with what was on screen. The loading state outlives the error only
    // when the cloud is unreachable and there is no list to show; a refusal ends it, since waiting
    // would not help.
    struct Case {
        const char *name;
        bool listShown;
        std::exception_ptr failure;
        bool loadingAfter;
    };
    const std::vector<Case> cases{
        {"unreachable, nothing shown", false, std::make_exception_ptr(FirebaseConnectivityBlockedException()), true},
        {"unreachable, a list shown", true, std::make_exception_ptr(FirebaseConnectivityBlockedException()), false},
        {"refused", false, std::make_exception_ptr(CloudException::permissionDenied()), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning a new fake sets its counters back to zero, so watchesStarted can be compared
        // per case. The object keeps its address, so pointers returned by the dependency lambdas
        // stay valid.
        offers = {};
        // Holds back the first list, which keeps startWatching() waiting until fail() is called.
        offers.deliverOnStart = false;
        makeController();
        if (c.listShown)
            controller->replaceOffer(listOffer(QStringLiteral("kept"), QStringLiteral("1"), now));
        test::TimedTask<void> starting(controller->startWatching());
        settle();
        EXPECT_FALSE(starting.finished());
        // The error arrives through a watch that did start. It ends the caller's wait normally,
        // with no exception in the outcome, and a list already shown is kept.
        offers.fail(c.failure);
        settle();
        EXPECT_TRUE(starting.finished());
        EXPECT_FALSE(starting.outcome->failure);
        EXPECT_EQ(controller->isLoading(), c.loadingAfter);
        EXPECT_EQ(controller->offers().size(), c.listShown ? 1u : 0u);

        // Connectivity's return asks again with the same scope: a new watch.
        offers.deliverOnStart = true;
        // The member and company are unchanged, which would normally restart nothing. A count of 2
        // shows that a watch ended by an error is not mistaken for a running one.
        test::run(controller->startWatching());
        EXPECT_EQ(offers.watchesStarted, 2);
    }
}

TEST_F(OffersListControllerTest, AFailureToStartTheWatchReachesTheCaller)
{
    // Unlike an error delivered by a running watch, a failure to start is thrown to the caller. It
    // must also leave no trace of a started watch, or the second call would be taken for a
    // repeated open and the count would stay at 0.
    offers.startFailure = std::make_exception_ptr(CloudException::permissionDenied());
    EXPECT_THROW(test::run(controller->startWatching()), CloudException);
    offers.startFailure = nullptr;
    test::run(controller->startWatching());
    EXPECT_EQ(offers.watchesStarted, 1);
}

// Refresh ----------------------------------------------------------------------------------

TEST_F(OffersListControllerTest, APullRefreshIsSharedLastsAtLeast400MsAndDropsWatchDeliveries)
{
    offers.offers = {listOffer(QStringLiteral("a"), QStringLiteral("1"), now)};
    test::run(controller->startWatching());
    settle();
    // The fake's data changes without a delivery, so "b" and its badge can reach the controller
    // only through the refresh's own read.
    offers.offers = {listOffer(QStringLiteral("b"), QStringLiteral("2"), now)};
    requests.badges = {{QStringLiteral("b"), DiscountRequestListBadgeStatus::pending}};

    const qint64 began = clock->nowMicrosecondsSinceEpoch();
    // The gate is closed before the refresh begins, so the state during the read can be seen:
    // loading is on and the old list is already gone.
    offers.readGate.close();
    test::TimedTask<void> first(controller->refreshOffers());
    test::TimedTask<void> second(controller->refreshOffers());
    EXPECT_TRUE(controller->isLoading());
    EXPECT_TRUE(controller->offers().empty());
    offers.deliver({listOffer(QStringLiteral("late"), QStringLiteral("3"), now)});
    EXPECT_TRUE(controller->offers().empty());
    offers.readGate.open();
    settle();
    // The read has finished by now, but the minimum duration has not passed. This delivery must be
    // dropped too, otherwise the list would end up as "later" and not "b".
    offers.deliver({listOffer(QStringLiteral("later"), QStringLiteral("4"), now)});
    // The read took no virtual time, so only the minimum holds the refresh back: unfinished at 399
    // ms, finished at 399 + 1 = 400 ms.
    clock->advance(399ms);
    settle();
    EXPECT_FALSE(first.finished());
    clock->advance(1ms);
    settle();
    ASSERT_TRUE(first.finished());
    ASSERT_TRUE(second.finished());
    EXPECT_EQ(first.finishedAfterMs(began), 400);
    // One read served both callers, so the second refresh joined the first.
    EXPECT_EQ(offers.reads, 1);
    EXPECT_EQ(idsOf(controller->offers()), QStringList{QStringLiteral("b")});
    EXPECT_EQ(controller->badgeFor(QStringLiteral("b")), DiscountRequestListBadgeStatus::pending);
    EXPECT_FALSE(controller->isLoading());

    // After the refresh the watch is heard again.
    offers.deliver({listOffer(QStringLiteral("c"), QStringLiteral("4"), now)});
    EXPECT_EQ(idsOf(controller->offers()), QStringList{QStringLiteral("c")});
}

TEST_F(OffersListControllerTest, ASlowReloadEndsWhenItEnds)
{
    offers.readGate.close();
    const qint64 began = clock->nowMicrosecondsSinceEpoch();
    test::TimedTask<void> refreshing(controller->refreshOffers());
    // The read outlasts the 400 ms minimum. The refresh ends at 1000 ms and not at 1400, because
    // the minimum runs alongside the read and is not added after it.
    clock->advance(1000ms);
    settle();
    EXPECT_FALSE(refreshing.finished());
    offers.readGate.open();
    settle();
    ASSERT_TRUE(refreshing.finished());
    EXPECT_EQ(refreshing.finishedAfterMs(began), 1000);
}

TEST_F(OffersListControllerTest, ARefreshThatFailsKeepsTheLoadingStateOnlyWhileTheCloudIsUnreachable)
{
    // A failed read goes one of two ways. When the cloud is unreachable the error is kept from the
    // caller and the loading state stays on; a refusal is passed to the caller and loading ends.
    struct Case {
        const char *name;
        std::exception_ptr failure;
        bool loadingAfter;
        bool reported;
    };
    const std::vector<Case> cases{
        {"unreachable", std::make_exception_ptr(FirebaseConnectivityBlockedException()), true, false},
        {"refused", std::make_exception_ptr(CloudException::permissionDenied()), false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeController();
        offers.readFailure = c.failure;
        test::TimedTask<void> refreshing(controller->refreshOffers());
        clock->advance(400ms);
        settle();
        ASSERT_TRUE(refreshing.finished());
        EXPECT_EQ(bool(refreshing.outcome->failure), c.reported);
        EXPECT_EQ(controller->isLoading(), c.loadingAfter);
        EXPECT_TRUE(controller->offers().empty());
        // Deliveries are taken again.
        offers.deliver({listOffer(QStringLiteral("x"), QStringLiteral("1"), now)});
    }
}

TEST_F(OffersListControllerTest, ARefreshOverlappedBySignOutPublishesNothing)
{
    // The read is held at the gate while reset() runs, and "a" comes back afterwards. The result
    // belongs to a session that has ended, so it must be discarded, yet the refresh task still has
    // to finish for whoever awaits it.
    offers.offers = {listOffer(QStringLiteral("a"), QStringLiteral("1"), now)};
    offers.readGate.close();
    test::TimedTask<void> refreshing(controller->refreshOffers());
    settle();
    test::run(controller->reset());
    offers.readGate.open();
    clock->advance(400ms);
    settle();
    ASSERT_TRUE(refreshing.finished());
    EXPECT_TRUE(controller->offers().empty());
    EXPECT_FALSE(controller->isLoading());
}

// Records ----------------------------------------------------------------------------------

TEST_F(OffersListControllerTest, ReplacingAnOfferKeepsItsPlaceOrPutsANewOneFirst)
{
    // An unknown id goes to the front whatever its number or date: b, then a b, then c a b. The
    // list is not sorted by offer number, which would give a different order for 2, 3 and 1.
    controller->replaceOffer(listOffer(QStringLiteral("b"), QStringLiteral("2"), now));
    controller->replaceOffer(listOffer(QStringLiteral("a"), QStringLiteral("3"), now));
    controller->replaceOffer(listOffer(QStringLiteral("c"), QStringLiteral("1"), now));
    EXPECT_EQ(idsOf(controller->offers()), (QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")}));
    // A known id is replaced where it stands, here at index 1, so an edit does not make the row
    // jump.
    controller->replaceOffer(listOffer(QStringLiteral("a"), QStringLiteral("3"), now, QStringLiteral("Yeni Ünvan")));
    EXPECT_EQ(idsOf(controller->offers()), (QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(controller->offers()[1].customerTitle(), QStringLiteral("Yeni Ünvan"));
}

TEST_F(OffersListControllerTest, DeletingAsksTheRulesAndTheOrdersFirst)
{
    struct Case {
        const char *name;
        std::optional<AppUser> user;
        bool linkedOrder;
        bool deleted;
    };
    // A manager or a root user may delete, but a linked order stops even a manager. With no user
    // signed in the answer is also no.
    const std::vector<Case> cases{
        {"manager", listMember(QStringLiteral("m"), true), false, true},
        {"root user", listMember(QStringLiteral("r")).copyWith({.isRoot = true}), false, true},
        {"manager, linked order", listMember(QStringLiteral("m"), true), true, false},
        {"staff", listMember(QStringLiteral("s")), false, false},
        {"nobody signed in", std::nullopt, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeController();
        // The controller already exists; it sees this user because its dependency lambda reads the
        // field when deleteOffer() asks.
        user = c.user;
        offers.deletedIds.clear();
        orders->linked = c.linkedOrder ? QSet<QString>{QStringLiteral("a")} : QSet<QString>{};
        controller->replaceOffer(listOffer(QStringLiteral("a"), QStringLiteral("1"), now));
        // A refusal is reported as false, not as an exception. The repository is then not asked to
        // delete, and the offer stays in the list.
        EXPECT_EQ(test::run(controller->deleteOffer(listOffer(QStringLiteral("a"), QStringLiteral("1"), now))), c.deleted);
        EXPECT_EQ(offers.deletedIds.size(), c.deleted ? 1 : 0);
        EXPECT_EQ(controller->offers().size(), c.deleted ? 0u : 1u);
        EXPECT_FALSE(controller->isDeleting());
    }
}

TEST_F(OffersListControllerTest, OneDeletionAtATimeAndAFailedOneChangesNothing)
{
    const Offer offer = listOffer(QStringLiteral("a"), QStringLiteral("1"), now);
    controller->replaceOffer(offer);
    offers.deleteGate.close();
    // The first deletion hangs at the closed gate, so isDeleting() is on when the second call
    // comes. That call returns false straight away; if it queued behind the first, test::run()
    // could not complete with the gate shut.
    test::TimedTask<bool> first(controller->deleteOffer(offer));
    settle();
    EXPECT_TRUE(controller->isDeleting());
    EXPECT_FALSE(test::run(controller->deleteOffer(offer)));
    // Set while the first deletion is still waiting, so that it fails once the gate opens. The
    // exception reaches its caller, the deleting flag is cleared and the offer remains, so the
    // user can try again.
    offers.deleteFailure = std::make_exception_ptr(CloudException::unavailable());
    offers.deleteGate.open();
    settle();
    ASSERT_TRUE(first.finished());
    EXPECT_TRUE(first.outcome->failure);
    EXPECT_FALSE(controller->isDeleting());
    EXPECT_EQ(controller->offers().size(), 1u);
}

// Filter, search and rows ------------------------------------------------------------------

TEST_F(OffersListControllerTest, FilteredOffersApplyThePeriodTheSearchAndThePreparedByName)
{
    users.users = {listMember(QStringLiteral("u7")).copyWith({.name = QStringLiteral("Işıl Demir")})};
    // With now on Wednesday 16 December 2026, the offers fall on the 16th, on Monday the 14th, on
    // the 9th (same month, earlier week) and on 16 December 2025. The last one has the same day
    // and month, so it catches a filter that ignores the year.
    offers.offers = {
        listOffer(QStringLiteral("today"), QStringLiteral("5"), now, QStringLiteral("Akar Su"), QStringLiteral("u7")),
        listOffer(QStringLiteral("monday"), QStringLiteral("4"), now.addDays(-2), QStringLiteral("IŞIL Yapı")),
        listOffer(QStringLiteral("lastWeek"), QStringLiteral("3"), now.addDays(-7), QStringLiteral("Deniz Kent")),
        listOffer(QStringLiteral("lastYear"), QStringLiteral("2"), now.addYears(-1), QStringLiteral("Kuzey")),
    };
    test::run(controller->startWatching());
    settle();
    // Approved goes by these order ids and not by date, which is why the year-old offer is its
    // only match.
    controller->setActiveOrderOfferIds({QStringLiteral("lastYear")});

    struct Case {
        OfferListPeriodFilter filter;
        QString search;
        bool names;
        QStringList expected;
    };
    // Period and search must both match: "deniz" finds an offer from last week, so ThisWeek gives
    // nothing. Spaces at the ends are dropped, and the Turkish dotted and dotless i count as
    // equal, so "İşil" finds the customer "IŞIL Yapı" and the preparer "Işıl Demir"; with names
    // off only the customer is left. "0500 111" matches because 905001112233 contains 0500111.
    // "a.k" is taken literally; as a pattern it would match "ank" in Ankara.
    const std::vector<Case> cases{
        {OfferListPeriodFilter::All, QString(), true, {"today", "monday", "lastWeek", "lastYear"}},
        {OfferListPeriodFilter::Today, QString(), true, {"today"}},
        {OfferListPeriodFilter::ThisWeek, QString(), true, {"today", "monday"}},
        {OfferListPeriodFilter::ThisMonth, QString(), true, {"today", "monday", "lastWeek"}},
        {OfferListPeriodFilter::Approved, QString(), true, {"lastYear"}},
        {OfferListPeriodFilter::All, QStringLiteral("  İşil "), true, {"today", "monday"}},
        {OfferListPeriodFilter::All, QStringLiteral("ışıl"), false, {"monday"}},
        {OfferListPeriodFilter::All, QStringLiteral("0500 111"), true, {"today", "monday", "lastWeek", "lastYear"}},
        {OfferListPeriodFilter::ThisWeek, QStringLiteral("deniz"), true, {}},
        {OfferListPeriodFilter::All, QStringLiteral("   "), true, {"today", "monday", "lastWeek", "lastYear"}},
        {OfferListPeriodFilter::All, QStringLiteral("a.k"), true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.search.toStdString() + " " + std::to_string(int(c.filter)));
        // The cases share one controller, so both the period and the search are set every time to
        // replace what the previous case left.
        controller->setPeriodFilter(c.filter);
        controller->setSearchQuery(c.search);
        EXPECT_EQ(idsOf(controller->filteredOffers(c.names)), c.expected);
    }
}

TEST_F(OffersListControllerTest, RowsAreDateGroupsWithTheCardsValues)
{
    user = listMember(QStringLiteral("u1"));
    users.users = {listMember(QStringLiteral("u7")).copyWith({.name = QStringLiteral("Işıl Demir")})};
    requests.badges = {{QStringLiteral("b"), DiscountRequestListBadgeStatus::accepted}};
    // Listed by number; shown by date, newest first.
    offers.offers = {
        listOffer(QStringLiteral("c"), QStringLiteral("FF3"), now.addDays(-1)),
        listOffer(QStringLiteral("b"), QStringLiteral("FF2"), now.addSecs(-3600), QStringLiteral("Akar Su"), QStringLiteral("u7")),
        listOffer(QStringLiteral("a"), QStringLiteral("FF1"), now),
    };
    test::run(controller->startWatching());
    settle();
    controller->setActiveOrderOfferIds({QStringLiteral("a")});
    controller->selectOfferForComposition(QStringLiteral("b"));

    const auto &rows = controller->rows()->rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].offer->id(), QStringLiteral("a"));
    EXPECT_EQ(rows[1].offer->id(), QStringLiteral("b"));
    EXPECT_EQ(rows[2].offer->id(), QStringLiteral("c"));
    EXPECT_EQ(rows[0].groupLabel, QStringLiteral("12/16/2026"));
    // Only the first row of a day shows its label: a and b share 16 December, so b hides it, and c
    // opens the group of the 15th.
    EXPECT_TRUE(rows[0].showsGroupLabel);
    EXPECT_FALSE(rows[1].showsGroupLabel);
    EXPECT_TRUE(rows[2].showsGroupLabel);
    EXPECT_EQ(rows[2].groupLabel, QStringLiteral("12/15/2026"));
    EXPECT_TRUE(rows[0].hasActiveOrder);
    // A dash means that the offer has no creator to name. It differs from an absent value, which
    // is what a row carries when nobody is signed in.
    EXPECT_EQ(rows[0].preparedByName, std::optional<QString>(QStringLiteral("-")));
    EXPECT_EQ(rows[1].preparedByName, std::optional<QString>(QStringLiteral("Işıl Demir")));
    EXPECT_EQ(rows[1].badge, DiscountRequestListBadgeStatus::accepted);
    EXPECT_TRUE(rows[1].isSelected);
    EXPECT_EQ(controller->filteredCount(), 3);

    // Signed out: no names.
    user.reset();
    controller->rebuildRows();
    EXPECT_FALSE(controller->rows()->rows()[1].preparedByName.has_value());
}

TEST_F(OffersListControllerTest, TheSelectedOfferStaysInTheDetailPaneWhileTheSearchHidesItsRow)
{
    offers.offers = {listOffer(QStringLiteral("a"), QStringLiteral("1"), now, QStringLiteral("Akar Su")),
                     listOffer(QStringLiteral("b"), QStringLiteral("2"), now, QStringLiteral("Deniz"))};
    test::run(controller->startWatching());
    settle();
    // Created after the first list has arrived, so it counts only changes from the selection
    // onwards.
    QSignalSpy selectedChanges(controller.get(), &OffersListController::selectedOfferChanged);
    controller->selectOfferForComposition(QStringLiteral("a"));
    EXPECT_EQ(selectedChanges.count(), 1);
    // Hides the row of "a" and leaves "b". The selected offer still resolves because it is not
    // looked up in the filtered rows, and no change is signalled since the selection itself did
    // not move.
    controller->setSearchQuery(QStringLiteral("deniz"));
    EXPECT_EQ(controller->filteredCount(), 1);
    ASSERT_TRUE(controller->resolvedSelectedOffer());
    EXPECT_EQ(controller->resolvedSelectedOffer()->id(), QStringLiteral("a"));
    EXPECT_EQ(selectedChanges.count(), 1);
    controller->replaceOffer(listOffer(QStringLiteral("z"), QStringLiteral("3"), now));
    EXPECT_EQ(controller->resolvedSelectedOffer()->id(), QStringLiteral("a"));
    test::run(controller->reset());
    EXPECT_FALSE(controller->resolvedSelectedOffer());
}

// Period filter storage --------------------------------------------------------------------

TEST_F(OffersListControllerTest, TheSavedFilterIsReadOnceAndOnlyAChangeIsWritten)
{
    // Has to be stored before the first startWatching(), which is when the controller reads it.
    store->setString(OffersListPreferencesService::kPeriodFilterKey, QStringLiteral("thisMonth"));
    test::run(controller->startWatching());
    EXPECT_EQ(controller->periodFilter(), OfferListPeriodFilter::ThisMonth);

    // Changes the stored text behind the controller's back. The second open keeps ThisMonth, so a
    // later read cannot override what is in use.
    store->setString(OffersListPreferencesService::kPeriodFilterKey, QStringLiteral("today"));
    test::run(controller->startWatching());
    EXPECT_EQ(controller->periodFilter(), OfferListPeriodFilter::ThisMonth);

    QSignalSpy changes(controller.get(), &OffersListController::periodFilterChanged);
    // Setting the current value emits nothing. The store still holding "today" shows that nothing
    // was written either; a write would have put "thisMonth" there.
    controller->setPeriodFilter(OfferListPeriodFilter::ThisMonth);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(store->getString(OffersListPreferencesService::kPeriodFilterKey), QStringLiteral("today"));
    // The setter does not wait for its write, so settle() is needed before the store is read.
    controller->setPeriodFilterValue(int(OfferListPeriodFilter::Approved));
    settle();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(store->getString(OffersListPreferencesService::kPeriodFilterKey), QStringLiteral("approved"));
    // 42 is not a filter value. It is ignored and the current filter stays, so an out-of-range
    // number from the caller does no harm to the list.
    controller->setPeriodFilterValue(42);
    EXPECT_EQ(controller->periodFilter(), OfferListPeriodFilter::Approved);
}

// Discount badges --------------------------------------------------------------------------

TEST_F(OffersListControllerTest, AResynchronisationPublishesTheOfferIdOnceAndSurvivesFailures)
{
    requests.badges = {{QStringLiteral("a"), DiscountRequestListBadgeStatus::rejected}};
    // Only the read of the requests fails. The call still completes, publishes the id and loads
    // the badges, as test::run() would otherwise throw here.
    requests.requestsReadFailure = std::make_exception_ptr(CloudException::unavailable());
    QSignalSpy published(controller.get(), &OffersListController::discountSyncOfferIdChanged);
    test::run(controller->syncDiscountRequestsFromNotification(QStringLiteral("a")));
    EXPECT_EQ(controller->discountSyncOfferId(), std::optional<QString>(QStringLiteral("a")));
    EXPECT_EQ(controller->badgeFor(QStringLiteral("a")), DiscountRequestListBadgeStatus::rejected);
    EXPECT_EQ(requests.requestReads, QStringList{QStringLiteral("a")});
    // The same id again repeats the work but not the signal, so the spy stays at one.
    test::run(controller->syncDiscountRequestsFromNotification(QStringLiteral("a")));
    EXPECT_EQ(published.count(), 1);

    // A failed badge read leaves no badges; an absent id is published as none.
    requests.badgeReadFailure = std::make_exception_ptr(CloudException::unavailable());
    // The badge map is emptied on failure, so the earlier "rejected" badge does not linger. With
    // no id there is no request to read: the count stays at 2, from the two calls for "a".
    test::run(controller->syncDiscountRequestsFromNotification(std::nullopt));
    EXPECT_TRUE(controller->discountRequestBadges().isEmpty());
    EXPECT_FALSE(controller->discountSyncOfferId().has_value());
    EXPECT_EQ(requests.requestReads.size(), 2);
}

// Composition ------------------------------------------------------------------------------

Order linkedOrderOf(const QString &id)
{
    // The id is what tells these orders apart in the tests; the source offer is the same for all
    // of them.
    Order::Fields fields;
    fields.id = id;
    fields.sourceOfferId = QStringLiteral("a");
    return Order(std::move(fields));
}

TEST_F(OffersListControllerTest, ThePaneStackClosesFromTheTopOnBack)
{
    // Builds the full stack: offer, order, then two linked panes. The data of a pane is set
    // separately from pushing it, so closing a pane has to clear both.
    controller->selectOfferForComposition(QStringLiteral("a"));
    controller->showLinkedOrder(linkedOrderOf(QStringLiteral("o1")));
    controller->setLinkedFinancialRecord(QStringLiteral("record"));
    controller->pushLinkedPane(OffersCompositionLinkedPane::Accounting);
    controller->setLinkedSourceOffer(listOffer(QStringLiteral("s"), QStringLiteral("1"), now));
    controller->pushLinkedPane(OffersCompositionLinkedPane::SourceOffer);
    // Pushed again: moved to the top.
    controller->pushLinkedPane(OffersCompositionLinkedPane::Accounting);
    EXPECT_EQ(controller->compositionLinkedPanes(),
              (QList<OffersCompositionLinkedPane>{OffersCompositionLinkedPane::SourceOffer, OffersCompositionLinkedPane::Accounting}));

    // The same order again keeps the panes; selecting the same offer too.
    controller->showLinkedOrder(linkedOrderOf(QStringLiteral("o1")));
    controller->selectOfferForComposition(QStringLiteral("a"));
    EXPECT_EQ(controller->compositionLinkedPanes().size(), 2);

    // The last pane in the list is the top one. Successive pops close Accounting, SourceOffer, the
    // order and finally the selected offer, and each clears the data of its own level only. The
    // fifth finds nothing to close and returns false, which tells the caller that the back action
    // was not used.
    EXPECT_TRUE(controller->popCompositionPane());
    EXPECT_FALSE(controller->linkedFinancialRecord().isValid());
    EXPECT_TRUE(controller->linkedSourceOffer().has_value());
    EXPECT_TRUE(controller->popCompositionPane());
    EXPECT_FALSE(controller->linkedSourceOffer().has_value());
    EXPECT_TRUE(controller->popCompositionPane());
    EXPECT_FALSE(controller->linkedOrder().has_value());
    EXPECT_EQ(controller->selectedOfferId(), std::optional<QString>(QStringLiteral("a")));
    EXPECT_TRUE(controller->popCompositionPane());
    EXPECT_FALSE(controller->selectedOfferId().has_value());
    EXPECT_FALSE(controller->popCompositionPane());
}

TEST_F(OffersListControllerTest, AnotherOrderOrOfferClosesThePanesAndTheirData)
{
    controller->selectOfferForComposition(QStringLiteral("a"));
    controller->showLinkedOrder(linkedOrderOf(QStringLiteral("o1")));
    controller->setLinkedWorkOrderSheet(QStringLiteral("sheet"));
    controller->pushLinkedPane(OffersCompositionLinkedPane::WorkOrder);
    // A different order under the same offer: the panes belonged to o1, so they close and the
    // sheet is cleared, while the new order takes its place.
    controller->showLinkedOrder(linkedOrderOf(QStringLiteral("o2")));
    EXPECT_TRUE(controller->compositionLinkedPanes().isEmpty());
    EXPECT_FALSE(controller->linkedWorkOrderSheet().isValid());
    EXPECT_EQ(controller->linkedOrder()->id(), QStringLiteral("o2"));

    controller->pushLinkedPane(OffersCompositionLinkedPane::WorkOrder);
    // Selecting another offer reaches one level further and drops the linked order along with its
    // panes.
    controller->selectOfferForComposition(QStringLiteral("b"));
    EXPECT_TRUE(controller->compositionLinkedPanes().isEmpty());
    EXPECT_FALSE(controller->linkedOrder().has_value());

    // Reset keeps the order and panes, but with no selected offer nothing of them shows.
    controller->showLinkedOrder(linkedOrderOf(QStringLiteral("o3")));
    test::run(controller->reset());
    EXPECT_TRUE(controller->linkedOrder().has_value());
    EXPECT_FALSE(controller->selectedOfferId().has_value());
}

TEST(OffersCompositionLinkedPaneText, NamesTheValue)
{
    // The text is the type name, a dot and the value name with a lower-case first letter, so
    // WorkOrder becomes "workOrder".
    EXPECT_EQ(OffersCompositionLinkedPanes::textOf(OffersCompositionLinkedPane::WorkOrder),
              QStringLiteral("OffersCompositionLinkedPane.workOrder"));
    EXPECT_EQ(OffersCompositionLinkedPanes::textOf(OffersCompositionLinkedPane::SourceOffer),
              QStringLiteral("OffersCompositionLinkedPane.sourceOffer"));
}

} // namespace
} // namespace quorvalin
