/*
 * Lets two order repositories, each on its own connection to one database, run transactions at the
 * same moment. The tests check that no work order number is given out twice and that no unit of an
 * offer gets two orders. What a transaction writes is decided by builder functions passed to it,
 * which look at the stored state they are given. The `admin` client seeds the data beforehand and
 * reads the outcome afterwards, independently of both repositories.
 */
#include "features/orders/repositories/firestore_order_repository.h"
#include "features/orders/repositories/firestore_order_repository_mapping.h"
#include "features/orders/repositories/local_order_repository.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/cloud_write_batch.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/cloud_order_store.h"
#include "support/coroutines.h"
#include "support/order_store_samples.h"

#include <QSet>

#include <algorithm>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

const QString kOrderTransactionsRoot = QStringLiteral("companies/c1/modular_tank/root");

// One device: its own backend on the shared database file (another process, as far as the
// database can tell), its own local store.
struct OrderTransactionsDevice {
    // Stays empty for the first device, which works on the fixture's own `database`.
    std::unique_ptr<CloudBackendUnderTest> backend;
    std::unique_ptr<PreferenceStore> preferences;
    std::unique_ptr<FirestoreOrderRepository> repository;
};

// QCoro tasks start running when they are created, so both are already under way on entry.
// Awaiting them in turn only waits for both to end; it does not put the second behind the first.
template <typename A, typename B> QCoro::Task<void> orderTransactionsBoth(QCoro::Task<A> first, QCoro::Task<B> second)
{
    co_await first;
    co_await second;
}

// Builds the approval of a pending order and refuses if the order has another status or no number
// came with it. The same number goes into the order and its financial record, whose id is that of
// revision 0. The builder keeps no state, so its result depends only on its arguments.
OrderChangeBuilder orderTransactionsApproval()
{
    return [](const Order &stored, std::optional<std::int64_t> number) -> std::optional<OrderChange> {
        if (stored.status() != OrderStatus::pendingApproval || !number)
            return std::nullopt;
        Order::Fields fields = stored.fields();
        fields.status = OrderStatus::approved;
        fields.workOrderNumber = number;
        FinancialRecord::Fields record;
        record.id = FinancialRecord::documentId(stored.id(), 0);
        record.orderId = stored.id();
        record.workOrderNumber = *number;
        return OrderChange{Order(fields), std::nullopt, FinancialRecord(record)};
    };
}

// The free units 1 to 3 of the offer, each in an order of its own.
OfferOrdersBuilder orderTransactionsFreeUnits(const QString &device)
{
    // `device` is captured by value because the builder is used after this function has returned.
    // With unit 2 stored, the prefix "first-" gives "first-1" and "first-3"; with units 1 to 3 all
    // stored, the result is empty.
    return [device](const std::vector<Order> &stored) {
        QSet<int> taken;
        for (const Order &order : stored)
            taken.insert(order.sourceOfferUnitIndex());
        std::vector<Order> created;
        for (int unit = 1; unit <= 3; ++unit) {
            if (!taken.contains(unit))
                created.push_back(storeSampleOrder(device + QString::number(unit), [unit](Order::Fields &f) { f.sourceOfferUnitIndex = unit; }));
        }
        return created;
    };
}

class OrderTransactionsTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        seedAndSignInOneMember();
        first = device(false);
        second = device(true);
    }
    void TearDown() override
    {
        // Fixture members outlive TearDown, so both devices are emptied by hand to let go of their
        // connections before the base class tears down.
        first = {};
        second = {};
        CloudDatabaseTest::TearDown();
    }

    OrderTransactionsDevice device(bool ownBackend)
    {
        OrderTransactionsDevice made;
        // `connectOtherProcess` also fills `made.backend`, so the device owns the backend that its
        // client belongs to.
        const std::shared_ptr<CloudDatabase> client = ownBackend ? connectOtherProcess(made.backend) : database;
        made.preferences = std::make_unique<PreferenceStore>(std::make_shared<MemoryPreferenceBackend>());
        // The repository gets a plain pointer to the store. It stays valid when the device is
        // returned or moved, since moving a `unique_ptr` leaves the object where it is.
        made.repository = cloudOrderStoreOfC1(made.preferences.get(), client);
        return made;
    }

    OrderTransactionsDevice first;
    OrderTransactionsDevice second;
};

} // namespace

TEST_F(OrderTransactionsTest, TwoProcessesApprovingAHundredOrdersEachAtOnceTakeTwoHundredDistinctNumbers)
{
    // Two hundred orders, "a0" to "a99" and "b0" to "b99". Each process approves one prefix only,
    // so they never compete for an order, just for the number counter.
    CloudWriteBatch seed;
    for (int i = 0; i < 100; ++i) {
        for (const char *prefix : {"a", "b"}) {
            const Order order = storeSampleOrder(QString::fromLatin1(prefix) + QString::number(i));
            seed.set(kOrderTransactionsRoot + "/orders/" + order.id(), FirestoreOrderRepositoryMapping::encodeOrder(order));
        }
    }
    run(admin->commit(seed));

    QSet<std::int64_t> numbers;
    for (int i = 0; i < 100; ++i) {
        // One transaction per process per round: a process committing back to back on one
        // document starves the other, which is not what "at once" means.
        std::optional<Order> a;
        std::optional<Order> b;
        // The target comes in as a parameter, which the coroutine keeps in its own frame. The
        // variable it points to must outlive the task, which holds because `run` waits for both
        // before the round ends.
        const auto keep = [](std::optional<Order> *into, QCoro::Task<std::optional<Order>> task) -> QCoro::Task<void> {
            *into = co_await task;
        };
        auto approvingA = keep(&a, first.repository->changeOrder(QStringLiteral("a%1").arg(i), true, orderTransactionsApproval()));
        auto approvingB = keep(&b, second.repository->changeOrder(QStringLiteral("b%1").arg(i), true, orderTransactionsApproval()));
        run(orderTransactionsBoth(std::move(approvingA), std::move(approvingB)));
        // Must stop the test here, because both results are dereferenced just below.
        ASSERT_TRUE(a && b) << "round " << i;
        numbers.insert(*a->workOrderNumber());
        numbers.insert(*b->workOrderNumber());
    }
    // A set drops repeats, so 200 entries from 100 rounds of two mean that none was given twice.
    // With 3000 as the smallest and 3199 as the largest, there are no gaps either.
    EXPECT_EQ(numbers.size(), 200);
    EXPECT_EQ(*std::min_element(numbers.begin(), numbers.end()), 3000);
    EXPECT_EQ(*std::max_element(numbers.begin(), numbers.end()), 3199);

    const CloudQuerySnapshot records = run(admin->query(CloudQuery(kOrderTransactionsRoot + "/financial_records")));
    EXPECT_EQ(records.size(), 200);
    QSet<std::int64_t> stored;
    for (const CloudDocumentSnapshot &order : run(admin->query(CloudQuery(kOrderTransactionsRoot + "/orders"))).documents)
        stored.insert(order.get("workOrderNumber").toInteger());
    // The numbers returned to the callers are the ones that were really stored in the orders.
    EXPECT_EQ(stored, numbers);
    EXPECT_EQ(run(admin->get(kOrderTransactionsRoot + "/counters/work_order_number")).get("current"), CloudValue(3199));
}

TEST_F(OrderTransactionsTest, CreatingFromOneOfferOnTwoDevicesAtOnceTakesEachUnitOnce)
{
    // Unit 2 exists already, made before.
    const Order existing = storeSampleOrder("old2", [](Order::Fields &f) { f.sourceOfferUnitIndex = 2; });
    run(admin->set(kOrderTransactionsRoot + "/orders/old2", FirestoreOrderRepositoryMapping::encodeOrder(existing)));

    std::vector<Order> byFirst;
    std::vector<Order> bySecond;
    const auto keep = [](std::vector<Order> *into, QCoro::Task<std::vector<Order>> task) -> QCoro::Task<void> { *into = co_await task; };
    // Both devices ask for the same offer, and both builders would create units 1 and 3 if they
    // saw only "old2". The prefixes keep the new order ids apart, so an id clash cannot hide a
    // unit created twice.
    auto creatingFirst = keep(&byFirst, first.repository->createOrdersForOffer("18F2A3C4B10", orderTransactionsFreeUnits("first-")));
    auto creatingSecond = keep(&bySecond, second.repository->createOrdersForOffer("18F2A3C4B10", orderTransactionsFreeUnits("second-")));
    run(orderTransactionsBoth(std::move(creatingFirst), std::move(creatingSecond)));

    // One device took units 1 and 3; the other found them taken and wrote nothing.
    EXPECT_EQ(byFirst.size() + bySecond.size(), 2u);
    EXPECT_TRUE(byFirst.empty() || bySecond.empty());
    QList<int> units;
    for (const CloudDocumentSnapshot &order : run(admin->query(CloudQuery(kOrderTransactionsRoot + "/orders"))).documents)
        units.append(FirestoreOrderRepositoryMapping::mapOrderDocument(order).sourceOfferUnitIndex());
    std::sort(units.begin(), units.end());
    EXPECT_EQ(units, (QList<int>{1, 2, 3}));
    // The admin write of "old2" did not touch this counter, so the one call that created orders
    // brings it to 1. A 2 would mean that the call that created nothing had raised it as well.
    EXPECT_EQ(run(admin->get(kOrderTransactionsRoot + "/counters/order_units_18F2A3C4B10")).get("revision"), CloudValue(1));
}
