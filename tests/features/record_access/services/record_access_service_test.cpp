/*
 * Tests how granted user ids are saved on an offer or an order, and how an order's grants spread
 * to the offers of its chain. Three fake repositories append to one shared call log, so a test
 * compares the exact sequence of reads and writes instead of stored state. Each fake call passes
 * through the log's suspension point, which lets the log count calls that overlap. The fixture
 * connects a service to the fakes by pointer, and its order and revisions decide which offers a
 * chain holds. The last test runs the process-wide service on the registry's stores, so it resets
 * that global state before and after.
 */
#include "support/stub_order_repository.h"
#include "core/app/app_repository_registry.h"
#include "core/firebase/firebase_bootstrap.h"
#include "core/services/company_context.h"
#include "features/offers/repositories/offer_repository.h"
#include "support/offer_repository_fakes.h"
#include "features/orders/repositories/order_revision_repository.h"
#include "features/orders/repositories/order_repository.h"
#include "features/record_access/services/record_access_service.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/errors/state_error.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/coded_outcome.h"
#include "support/coroutines.h"
#include "support/order_store_samples.h"

#include <QCoroTimer>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <vector>

using namespace quorvalin;
using quorvalin::test::run;

namespace {

// Every repository call in the order it finished ("offer A: u2,u3"), and how many overlapped.
struct AccessCallLog {
    QStringList calls;
    int running = 0;
    // Stays 1 while each call is awaited before the next starts; two calls in flight at once would
    // make it 2. Clearing the calls does not reset it, so a check after a loop covers all rounds.
    int mostRunning = 0;

    // Suspends once, as cloud calls do, so that calls that were not awaited would overlap.
    QCoro::Task<void> enter()
    {
        // Counted before the suspension, so a second call started while this one waits sees the
        // raised number.
        mostRunning = std::max(mostRunning, ++running);
        auto waiting = QCoro::sleepFor(std::chrono::milliseconds(0));
        co_await waiting;
        --running;
    }
};

// Writes go to the log only: the override does not pass the ids on to the in-memory base, so
// reading an offer back would not show them.
class AccessFakeOffers : public test::InMemoryOfferRepository {
public:
    explicit AccessFakeOffers(AccessCallLog &log) : m_log(log) {}

    // Compared with the id exactly as the service passes it, so an id sent with blanks would not
    // match.
    QSet<QString> failing;

    QCoro::Task<void> updateVisibleToUserIds(QString offerId, QStringList ids) override
    {
        auto entering = m_log.enter();
        co_await entering;
        // The failed attempt is logged before the throw, which lets a test tell an offer that
        // failed from one that was never tried.
        if (failing.contains(offerId)) {
            m_log.calls.append(QStringLiteral("offer %1 failed").arg(offerId));
            throw CloudException::notFound();
        }
        // An empty list still leaves an entry, "offer S: " with nothing after the blank, so
        // clearing the grants shows up as a write.
        m_log.calls.append(QStringLiteral("offer %1: %2").arg(offerId, ids.join(',')));
    }

private:
    AccessCallLog &m_log;
};

// Reads come from the map, while updates only reach the log and leave the orders in the map
// unchanged.
class AccessFakeOrders : public StubOrderRepository {
public:
    explicit AccessFakeOrders(AccessCallLog &log) : m_log(log) {}

    std::map<QString, Order> orders;
    // Affects updates only; reads go on working, so a test can prove that no read follows a failed
    // write.
    bool failUpdates = false;

    // The user argument is ignored: the fake applies no visibility rule, and an id absent from the
    // map gives an empty result instead of an error.
    QCoro::Task<std::optional<Order>> getOrderById(QString orderId, std::optional<AppUser>) override
    {
        auto entering = m_log.enter();
        co_await entering;
        m_log.calls.append(QStringLiteral("read order %1").arg(orderId));
        const auto found = orders.find(orderId);
        if (found == orders.end())
            co_return std::nullopt;
        const Order order = found->second;
        co_return order;
    }

    QCoro::Task<void> updateVisibleToUserIds(QString orderId, QStringList ids) override
    {
        auto entering = m_log.enter();
        co_await entering;
        if (failUpdates) {
            m_log.calls.append(QStringLiteral("order %1 failed").arg(orderId));
            throw CloudException::notFound();
        }
        m_log.calls.append(QStringLiteral("order %1: %2").arg(orderId, ids.join(',')));
    }

private:
    AccessCallLog &m_log;
};

class AccessFakeRevisions : public StubOrderRevisionRepository {
public:
    explicit AccessFakeRevisions(AccessCallLog &log) : m_log(log) {}

    // Their order matters: matching revisions are returned in list order, and the expected offer
    // sequences depend on it.
    std::vector<OrderRevision> revisions;

    QCoro::Task<std::vector<OrderRevision>> getRevisionsByOrderId(QString orderId) override
    {
        auto entering = m_log.enter();
        co_await entering;
        m_log.calls.append(QStringLiteral("read revisions %1").arg(orderId));
        std::vector<OrderRevision> found;
        for (const OrderRevision &revision : revisions) {
            // Revisions of other orders are left out, so r9, which belongs to o9, never adds its
            // offer Z to the chain of o1.
            if (revision.orderId() == orderId)
                found.push_back(revision);
        }
        co_return found;
    }

private:
    AccessCallLog &m_log;
};

// Order o1 was made from offer S; an approved revision replaced it by offer A. A second
// revision waits for its offer P, a third has none yet.
class RecordAccessServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // S is the source offer and A the active one. Revision r1 names A again, which checks that
        // repeats are dropped, and r3 has no offer and so adds nothing.
        orders.orders.emplace("o1", Order("o1", "u1", {"u2"}, "S", "A"));
        revisions.revisions = {OrderRevision("r1", "o1", "A"), OrderRevision("r2", "o1", "P"), OrderRevision("r3", "o1", std::nullopt),
                               OrderRevision("r9", "o9", "Z")};
    }

    // The trailing blank in the filter matters little for orders, since "order o1" does not
    // contain "offer"; failed offer writes, such as "offer S failed", are included.
    QStringList offerWrites() const { return log.calls.filter(QStringLiteral("offer ")); }

    // Declared first because the fakes keep a reference to it, and the service comes last because
    // it takes pointers to the fakes. Members are built in this order and destroyed in reverse.
    AccessCallLog log;
    AccessFakeOffers offers{log};
    AccessFakeOrders orders{log};
    AccessFakeRevisions revisions{log};
    RecordAccessService service{&offers, &orders, &revisions};
};

} // namespace

TEST_F(RecordAccessServiceTest, SavingOrderGrantsNormalisesThemAndWritesTheOrderThenEachOfferOfItsChainOnce)
{
    const QStringList saved = run(service.saveVisibleToUserIds("A", "o1", RecordAccessTarget::Order, {" u2", "u2", "", "u3"}));

    EXPECT_EQ(saved, (QStringList{"u2", "u3"}));
    // The order is written before its chain is looked up. The linked offer A comes first, then the
    // source S; the active A and r1's A are repeats, r2 adds P, and r3 adds nothing.
    EXPECT_EQ(log.calls, (QStringList{"order o1: u2,u3", "read order o1", "read revisions o1", "offer A: u2,u3", "offer S: u2,u3",
                                      "offer P: u2,u3"}));
    EXPECT_EQ(log.mostRunning, 1);
}

TEST_F(RecordAccessServiceTest, SavingNormalisesTheGrantsForBothTargets)
{
    const struct {
        const char *name;
        QStringList given;
        QStringList written;
    } cases[] = {
        {"blanks, repeats and empty ids", {" u2", "u2", "", "u3"}, {"u2", "u3"}},
        {"first occurrence keeps its place", {"u3", " u1 ", "u3", "\tu1", "   "}, {"u3", "u1"}},
        {"a deleted member's id stays", {"gone", "u2"}, {"gone", "u2"}},
        {"nothing", {}, {}},
    };
    for (const auto &c : cases) {
        for (const RecordAccessTarget target : {RecordAccessTarget::Offer, RecordAccessTarget::Order}) {
            log.calls.clear();
            // For the offer target the record is S although A is passed as the linked offer, so a
            // write to the wrong one of the two would show.
            const QString recordId = target == RecordAccessTarget::Offer ? QStringLiteral("S") : QStringLiteral("o1");
            const QStringList saved = run(service.saveVisibleToUserIds("A", recordId, target, c.given));
            EXPECT_EQ(saved, c.written) << c.name;
            const QString expected = (target == RecordAccessTarget::Offer ? QStringLiteral("offer S: ") : QStringLiteral("order o1: ")) +
                                     c.written.join(',');
            // Stops the test here if nothing was logged, because taking the first element of an
            // empty list is not allowed.
            ASSERT_FALSE(log.calls.isEmpty()) << c.name;
            // The record itself must come first. With no grants the expected entry ends right
            // after the blank, so an empty list has to be written, not skipped.
            EXPECT_EQ(log.calls.first(), expected) << c.name;
            for (const QString &call : offerWrites())
                EXPECT_TRUE(call.endsWith(": " + c.written.join(','))) << c.name << " " << call.toStdString();
        }
    }
}

TEST_F(RecordAccessServiceTest, SavingOfferGrantsWritesThatOfferAloneAndIgnoresTheLinkedOffer)
{
    const QStringList saved = run(service.saveVisibleToUserIds("A", "S", RecordAccessTarget::Offer, {"u4", " u4"}));

    EXPECT_EQ(saved, QStringList{"u4"});
    // The comparison covers the whole log, so it also proves that neither the order nor its
    // revisions were read.
    EXPECT_EQ(log.calls, QStringList{"offer S: u4"});
}

TEST_F(RecordAccessServiceTest, TheChainIsTheGivenOfferTheOrdersOffersAndTheRevisionOffersEachOnce)
{
    // The source of o2 has blanks around it and its revision r4 names only a blank, so the chain
    // must come down to S2 alone. The empty source of o3 gives no offer at all.
    orders.orders.emplace("o2", Order("o2", "u1", {}, " S2 ", std::nullopt));
    orders.orders.emplace("o3", Order("o3", "u1", {}, "", std::nullopt));
    revisions.revisions.push_back(OrderRevision("r4", "o2", " "));
    // Each row lists the offers in writing order: the linked one, the order's source and active
    // offers, then those of the revisions. For " P " that gives P, S, A, since r2's P is already
    // present. Order o9 is not in the map, yet its revision r9 still adds Z after X.
    const struct {
        const char *name;
        std::optional<QString> offerId;
        QString orderId;
        QStringList writtenOffers;
    } cases[] = {
        {"linked offer is the active one", "A", "o1", {"A", "S", "P"}},
        {"no linked offer", std::nullopt, "o1", {"S", "A", "P"}},
        {"linked offer with blanks", " P ", "o1", {"P", "S", "A"}},
        {"another linked offer", "X", "o1", {"X", "S", "A", "P"}},
        {"source offer with blanks, no active one", "S2", "o2", {"S2"}},
        {"order not found", "X", "o9", {"X", "Z"}},
        {"nothing to write", "  ", "o3", {}},
    };
    for (const auto &c : cases) {
        log.calls.clear();
        // Calls the sync directly, without an order write before it. The ids " u5" and "u5" must
        // merge here too, so the sync normalises its own input.
        run(service.syncOrderOfferChainAccess(c.offerId, c.orderId, {"u5", " u5", "u6"}));
        QStringList expected;
        for (const QString &offerId : c.writtenOffers)
            expected.append(QStringLiteral("offer %1: u5,u6").arg(offerId));
        EXPECT_EQ(offerWrites(), expected) << c.name;
    }
    EXPECT_EQ(log.mostRunning, 1);
}

TEST_F(RecordAccessServiceTest, TheChainSyncStopsAtTheFirstFailingOfferWhileTheOrderStaysWritten)
{
    offers.failing = {"S"};

    // The chain is A, S, P. A keeps its new grants, S throws and P is never tried; the error
    // reaches the caller and no entry undoes the earlier writes.
    EXPECT_EQ(test::codeOf(service.saveVisibleToUserIds("A", "o1", RecordAccessTarget::Order, {"u2"})), "not-found");
    EXPECT_EQ(log.calls, (QStringList{"order o1: u2", "read order o1", "read revisions o1", "offer A: u2", "offer S failed"}));
}

TEST_F(RecordAccessServiceTest, AFailedOrderWriteSyncsNoOffer)
{
    orders.failUpdates = true;

    EXPECT_EQ(test::codeOf(service.saveVisibleToUserIds("A", "o1", RecordAccessTarget::Order, {"u2"})), "not-found");
    // The single entry shows that the chain is not even read once the order write has failed.
    EXPECT_EQ(log.calls, QStringList{"order o1 failed"});
}

TEST_F(RecordAccessServiceTest, AMissingRepositoryFailsBeforeAnythingIsWritten)
{
    // Each row takes away one repository that its target needs. The last two matter most: an order
    // save writes the order first, so a missing revision or offer repository has to be noticed
    // before that write.
    const struct {
        const char *name;
        OfferRepository *offers;
        OrderRepository *orders;
        OrderRevisionRepository *revisions;
        RecordAccessTarget target;
    } cases[] = {
        {"offer without offers", nullptr, &orders, &revisions, RecordAccessTarget::Offer},
        {"order without orders", &offers, nullptr, &revisions, RecordAccessTarget::Order},
        {"order without revisions", &offers, &orders, nullptr, RecordAccessTarget::Order},
        {"order without offers", nullptr, &orders, &revisions, RecordAccessTarget::Order},
    };
    for (const auto &c : cases) {
        log.calls.clear();
        // Shares the fixture's fakes, so any write made before the error would appear in the log.
        RecordAccessService partial(c.offers, c.orders, c.revisions);
        EXPECT_THROW(run(partial.saveVisibleToUserIds("A", c.target == RecordAccessTarget::Offer ? "S" : "o1", c.target, {"u2"})),
                     StateError)
            << c.name;
        EXPECT_TRUE(log.calls.isEmpty()) << c.name << ": " << log.calls.join(" | ").toStdString();
    }
}

// The process-wide service works on the registry's stores: in local-only mode the order's
// grants reach its local copy and the linked offer.
TEST(RecordAccessServiceInstanceTest, TheProcessWideServiceSavesThroughTheRegistrysStores)
{
    // All shared state is replaced before the first use of the registry or the service, and the
    // preferences live in memory, so values left by another test cannot reach this one.
    FirebaseBootstrap::resetForTests();
    CompanyContext::resetInstanceForTests();
    AppRepositoryRegistry::resetForTests();
    PreferenceStore::replaceInstance(std::make_unique<PreferenceStore>(std::make_shared<MemoryPreferenceBackend>()));
    RecordAccessService::resetInstanceForTests();

    run(AppRepositoryRegistry::orderRepository()->saveOrder(Order("o1", "u1", {}, "A", std::nullopt)));
    EXPECT_EQ(run(RecordAccessService::instance().saveVisibleToUserIds("A", "o1", RecordAccessTarget::Offer, {"u2"})),
              QStringList{"u2"});
    EXPECT_EQ(run(RecordAccessService::instance().saveVisibleToUserIds("A", "o1", RecordAccessTarget::Order, {"u3"})),
              QStringList{"u3"});
    // The order is read back by a manager who is not among the granted ids, so the read does not
    // lean on the grant being checked.
    const AppUser manager = AppUser("m", "M", "m@x.com").copyWith({.isManager = true});
    const std::optional<Order> order = run(AppRepositoryRegistry::orderRepository()->getOrderById("o1", manager));
    // Ends the test if the order is missing, since the next line dereferences it.
    ASSERT_TRUE(order);
    EXPECT_EQ(order->visibleToUserIds(), QStringList{"u3"});

    // The service goes first, before the registry whose stores it works on.
    RecordAccessService::resetInstanceForTests();
    AppRepositoryRegistry::resetForTests();
    CompanyContext::resetInstanceForTests();
    PreferenceStore::replaceInstance(nullptr);
}
