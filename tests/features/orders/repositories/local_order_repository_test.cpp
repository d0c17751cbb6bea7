/*
 * Runs the local order repository on an in-memory preference store and checks its list order,
 * viewer filtering, handling of unreadable entries, watches, clearing on a change of company, and
 * its number counter with the transactions that use it. The repository gets three things from the
 * fixture: the store, a callback for the current company, and a coroutine that receives financial
 * records. Tests look at results through the repository or at the raw strings under its preference
 * keys. Watches answer through the Qt event loop, so those checks must pump events first.
 */
#include "features/orders/repositories/local_order_repository.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/coded_outcome.h"
#include "support/coroutines.h"
#include "support/debug_log_capture.h"
#include "support/order_store_samples.h"
#include "support/virtual_time_test.h"

#include <QCoreApplication>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// Has the right to create orders but is no manager. It shares the id "u1" with
// `localOrderManager`, so a different result for the two comes from their flags and not from who
// created an order.
AppUser localOrderMember()
{
    return AppUser(QStringLiteral("u1"), QStringLiteral("Ada"), QStringLiteral("ada@x.com")).copyWith({.createOrders = true});
}

AppUser localOrderManager()
{
    return AppUser(QStringLiteral("u1"), QStringLiteral("Ada"), QStringLiteral("ada@x.com")).copyWith({.isManager = true});
}

class LocalOrderRepositoryTest : public VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        preferences = std::make_unique<PreferenceStore>(std::make_shared<MemoryPreferenceBackend>());
        // The repository receives a plain pointer to the store, so the store has to be made first.
        // It is also declared first, which means the repository is destroyed before it.
        repository = std::make_unique<LocalOrderRepository>(preferences.get(), [this] { return company; },
                                                            [this](FinancialRecord record) -> QCoro::Task<void> {
                                                                // Keeps just the id, which is enough to show that a
                                                                // record was handed over. The `co_return` below
                                                                // makes the lambda a coroutine, as its task return
                                                                // type requires.
                                                                records.append(record.id());
                                                                co_return;
                                                            });
    }

    // `readAllOrders` takes no viewer, so the ids come back whoever created the orders.
    QStringList storedIds() const { return storeOrderIds(repository->readAllOrders()); }

    std::optional<QString> company = QStringLiteral("c1");
    QStringList records;
    std::unique_ptr<PreferenceStore> preferences;
    std::unique_ptr<LocalOrderRepository> repository;
};

} // namespace

TEST_F(LocalOrderRepositoryTest, ASaveReplacesInPlaceAndANewOrderGoesFirst)
{
    run(repository->saveOrder(storeSampleOrder("a")));
    run(repository->saveOrder(storeSampleOrder("b")));
    run(repository->saveOrder(storeSampleOrder("c")));
    EXPECT_EQ(storedIds(), (QStringList{"c", "b", "a"}));
    // Saving "b" again must leave it in the middle: a known id is replaced where it stands, and
    // only a new id goes to the front.
    run(repository->saveOrder(storeSampleOrder("b", [](Order::Fields &f) { f.city = QStringLiteral("Bursa"); })));
    EXPECT_EQ(storedIds(), (QStringList{"c", "b", "a"}));
    EXPECT_EQ(repository->readById("b")->city(), QStringLiteral("Bursa"));
    // The stored form keeps a whole volume real.
    EXPECT_TRUE(preferences->getStringList(LocalOrderRepository::kPreferenceKey)->at(1).contains("\"volume\":12.0"));

    run(repository->deleteOrder("b"));
    EXPECT_EQ(storedIds(), (QStringList{"c", "a"}));
    run(repository->updateVisibleToUserIds("a", {"u7"}));
    EXPECT_EQ(repository->readById("a")->visibleToUserIds(), QStringList{"u7"});
    // An unknown id is passed over: the call does not throw, and no entry is made for it.
    run(repository->updateVisibleToUserIds("missing", {"u7"}));
    EXPECT_EQ(storedIds(), (QStringList{"c", "a"}));
}

TEST_F(LocalOrderRepositoryTest, ReadsFollowTheViewerAndTheOffer)
{
    run(repository->saveOrder(storeSampleOrder("mine-2", [](Order::Fields &f) { f.sourceOfferUnitIndex = 2; })));
    run(repository->saveOrder(storeSampleOrder("foreign-1", [](Order::Fields &f) { f.createdByUserId = QStringLiteral("u9"); })));
    // Linked to one offer as its source and to another as its active offer, so the two lookups
    // below can be told apart.
    run(repository->saveOrder(storeSampleOrder("moved-3", [](Order::Fields &f) {
        f.sourceOfferId = QStringLiteral("older");
        f.activeSourceOfferId = QStringLiteral("18F2A3C4B10-R1");
        f.sourceOfferUnitIndex = 3;
    })));

    EXPECT_TRUE(run(repository->getOrders(std::nullopt)).empty());
    // The member gets "mine-2" and "moved-3" but not "foreign-1", which "u9" created. The manager
    // gets all three, and without a user the list is empty.
    EXPECT_EQ(run(repository->getOrders(localOrderMember())).size(), 2u);
    EXPECT_EQ(run(repository->getOrders(localOrderManager())).size(), 3u);
    EXPECT_FALSE(run(repository->getOrderById("foreign-1", std::nullopt)));
    // The single read follows the same rule as the list: an order the viewer may not see comes
    // back as none, not as an error.
    EXPECT_FALSE(run(repository->getOrderById("foreign-1", localOrderMember())));
    EXPECT_TRUE(run(repository->getOrderById("foreign-1", localOrderManager())));

    // The offer lookups take no viewer, so "foreign-1" is included here. "moved-3" is left out
    // because its source offer is "older".
    EXPECT_EQ(storeOrderIds(run(repository->getOrdersBySourceOfferId("18F2A3C4B10"))), (QStringList{"foreign-1", "mine-2"}));
    EXPECT_EQ(storeOrderIds(run(repository->getOrdersByActiveSourceOfferId("18F2A3C4B10-R1"))), QStringList{"moved-3"});
    EXPECT_TRUE(run(repository->hasLinkedOrderForOffer("18F2A3C4B10")));
    EXPECT_FALSE(run(repository->hasLinkedOrderForOffer("18F2A3C4B10-R1"))) << "only source links count";
}

TEST_F(LocalOrderRepositoryTest, AnUnreadableEntryIsSkippedWithALineAndKeptByOtherWrites)
{
    run(repository->saveOrder(storeSampleOrder("good")));
    QStringList texts = *preferences->getStringList(LocalOrderRepository::kPreferenceKey);
    // This entry parses and has an id, so its log line can name it. The next one has no id to read
    // and is logged by position, counted from zero: "good" is 0, "broken" 1 and the plain text 2.
    texts.append(QStringLiteral("{\"id\":\"broken\",\"createdAt\":17}"));
    texts.append(QStringLiteral("not json"));
    preferences->setStringList(LocalOrderRepository::kPreferenceKey, texts);

    // Capturing starts after the setup writes, so the count of two lines below belongs to the read
    // alone.
    DebugLogCapture log;
    EXPECT_EQ(storeOrderIds(run(repository->getOrders(localOrderManager()))), QStringList{"good"});
    ASSERT_EQ(log.lines().size(), 2);
    EXPECT_TRUE(log.lines()[0].contains("broken"));
    EXPECT_TRUE(log.lines()[1].contains("entry 2"));

    run(repository->saveOrder(storeSampleOrder("other")));
    // One good order, two unreadable entries and the new order make four. A write that kept just
    // what it could read would leave two.
    EXPECT_EQ(preferences->getStringList(LocalOrderRepository::kPreferenceKey)->size(), 4);
}

TEST_F(LocalOrderRepositoryTest, WatchesDeliverOneListAfterTheCallAndEnd)
{
    run(repository->saveOrder(storeSampleOrder("planned", [](Order::Fields &f) { f.plannedAssemblyDate = LocalDateTime(2024, 6, 3); })));
    run(repository->saveOrder(storeSampleOrder("unplanned")));
    std::vector<std::vector<Order>> lists;
    const auto collect = [&](const std::vector<Order> &orders) { lists.push_back(orders); };
    CloudListenerRegistration all = repository->watchOrders(localOrderMember(), collect, {});
    CloudListenerRegistration plan = repository->watchOrdersForAssemblyPlan(localOrderMember(), collect, {});
    CloudListenerRegistration nobody = repository->watchOrders(std::nullopt, collect, {});
    EXPECT_TRUE(lists.empty()) << "never inside the call";
    // Delivery waits for the event loop, and this one pass brings all three lists in the order the
    // watches were registered. The watch without a user is answered too, with an empty list.
    QCoreApplication::processEvents();
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[0].size(), 2u);
    EXPECT_EQ(storeOrderIds(lists[1]), QStringList{"planned"});
    EXPECT_TRUE(lists[2].empty());

    // A removed registration hears nothing.
    CloudListenerRegistration removed = repository->watchOrders(localOrderMember(), collect, {});
    // Removed before events are processed, so the delivery still waiting is dropped. The count
    // staying at 3 also shows that the earlier watches do not deliver a second time.
    removed.remove();
    QCoreApplication::processEvents();
    EXPECT_EQ(lists.size(), 3u);
}

TEST_F(LocalOrderRepositoryTest, AnotherCompanysOrdersAreClearedBeforeUse)
{
    run(repository->saveOrder(storeSampleOrder("of-c1")));
    company = QStringLiteral("c2");
    // This read under "c2" is what clears the list; switching back to "c1" afterwards finds
    // nothing to bring back.
    EXPECT_TRUE(repository->readAllOrders().empty());
    company = QStringLiteral("c1");
    EXPECT_TRUE(repository->readAllOrders().empty()) << "gone, not hidden";
}

TEST_F(LocalOrderRepositoryTest, TheInstallationCounterAndTheLocalTransactions)
{
    EXPECT_EQ(run(repository->allocateWorkOrderNumber()), 3000);
    EXPECT_EQ(run(repository->allocateWorkOrderNumber()), 3001);

    run(repository->saveOrder(storeSampleOrder("o1")));
    // Approves an order that is still pending and returns nothing for any other status, which
    // refuses the change. The second call below meets the order already approved and takes that
    // path.
    const OrderChangeBuilder approve = [](const Order &stored, std::optional<std::int64_t> number) -> std::optional<OrderChange> {
        if (stored.status() != OrderStatus::pendingApproval)
            return std::nullopt;
        Order::Fields fields = stored.fields();
        fields.status = OrderStatus::approved;
        fields.workOrderNumber = number;
        FinancialRecord::Fields record;
        record.id = stored.id();
        return OrderChange{Order(fields), std::nullopt, FinancialRecord(record)};
    };
    const std::optional<Order> approved = run(repository->changeOrder("o1", true, approve));
    ASSERT_TRUE(approved);
    // 3000 and 3001 were allocated above, so the approval gets 3002: direct allocation and
    // transactions draw on one counter.
    EXPECT_EQ(approved->workOrderNumber(), std::int64_t(3002));
    EXPECT_EQ(repository->readById("o1")->workOrderNumber(), std::int64_t(3002));
    EXPECT_EQ(records, QStringList{"o1"});
    // Refused by the builder: the counter does not move.
    EXPECT_FALSE(run(repository->changeOrder("o1", true, approve)));
    // The counter holds the last number given out, not the next one.
    EXPECT_EQ(preferences->getInt(LocalOrderRepository::kCounterKey), 3002);
    // A missing order is a failure with a code, unlike a refusal by the builder, which gives an
    // empty result.
    EXPECT_EQ(codeOf(repository->changeOrder("missing", true, approve)), "not-found");

    // Creates "o2" only while exactly one order is stored for the offer. The first call is given
    // "o1" and adds "o2"; the second is given both and creates nothing, so the builder does see
    // what the earlier call wrote.
    const OfferOrdersBuilder build = [](const std::vector<Order> &stored) {
        std::vector<Order> created;
        if (stored.size() == 1)
            created.push_back(storeSampleOrder("o2", [](Order::Fields &f) { f.sourceOfferUnitIndex = 2; }));
        return created;
    };
    EXPECT_EQ(storeOrderIds(run(repository->createOrdersForOffer("18F2A3C4B10", build))), QStringList{"o2"});
    EXPECT_TRUE(run(repository->createOrdersForOffer("18F2A3C4B10", build)).empty());
    EXPECT_EQ(storedIds(), (QStringList{"o2", "o1"}));
}
