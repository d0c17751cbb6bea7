/*
 * Lets two assembly plan controllers work on the same cloud orders, to check that reordering a day
 * from an outdated view does not pull back an order the other device has moved away. An admin
 * client seeds two orders on one day, and both devices watch until they show them. The second
 * device then moves one order while the first, not yet told, reorders the old day. The outcome is
 * read from the database through the admin client, and only afterwards is the first device made to
 * notice the move.
 */
#include "features/assembly_plan/controllers/assembly_plan_controller.h"

#include "core/utils/detached_task.h"
#include "features/assembly_plan/utils/assembly_plan_date_codec.h"
#include "features/assembly_plan/utils/order_assembly_occupancy.h"
#include "features/orders/repositories/firestore_order_repository.h"
#include "features/orders/repositories/firestore_order_repository_mapping.h"
#include "features/orders/repositories/local_order_repository.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/cloud_write_batch.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/assembly_plan_controller_fakes.h"
#include "support/cloud_order_store.h"
#include "support/coroutines.h"
#include "support/order_store_samples.h"

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// Used both for seeding and for reading back, so it has to be the same place the devices' order
// stores watch; otherwise the plans would stay empty and the waits would run out.
const QString kTwoDevicesRoot = QStringLiteral("companies/c1/modular_tank/root");

// One device: its own backend on the shared database file (another process, as far as the
// database can tell), its own local store, its own plan.
struct AssemblyPlanDevice {
    // Stays null for the device that works on the test's own database client.
    std::unique_ptr<CloudBackendUnderTest> backend;
    std::unique_ptr<PreferenceStore> preferences;
    std::unique_ptr<FirestoreOrderRepository> orders;
    std::unique_ptr<PlanReservationStore> reservations;
    std::unique_ptr<AssemblyPlanController> plan;

    // Ids in the order the plan shows them, or an empty list when the plan has no group for that
    // day.
    QStringList dayIds(const QString &dateKey) const
    {
        QStringList ids;
        for (const AssemblyPlanDayGroup &group : plan->dayGroups()) {
            if (group.dateKey == dateKey) {
                for (const AssemblyPlanItem &item : group.items)
                    ids.append(item.id());
            }
        }
        return ids;
    }
};

// Assignment time and sort time start out equal, so the test can tell which of the two a later
// write has renewed.
Order twoDevicesOrder(const QString &id, const QString &dateKey, int hour)
{
    return storeSampleOrder(id, [&](Order::Fields &f) {
        f.status = OrderStatus::approved;
        f.plannedAssemblyDate = AssemblyPlanDateCodec::storageUtcFromDateKey(dateKey);
        f.plannedAssemblyDateAssignedAt = LocalDateTime(2025, 3, 1, hour, 0, 0, 0, 0, true);
        f.assemblyPlanSortAt = f.plannedAssemblyDateAssignedAt;
    });
}

class AssemblyPlanTwoDevicesTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        // Days later than the seeded stamps of 1 March, so a renewed stamp cannot be mistaken for
        // a seeded one.
        clock->setNow(QDateTime(QDate(2025, 3, 5), QTime(9, 0), Qt::UTC));
        seedAndSignInOneMember();
        CloudWriteBatch seed;
        // The hours settle the places within the day: o1 at 8 comes before o2 at 10.
        for (const Order &order : {twoDevicesOrder(QStringLiteral("o1"), QStringLiteral("2025-03-04"), 8),
                                   twoDevicesOrder(QStringLiteral("o2"), QStringLiteral("2025-03-04"), 10)})
            seed.set(kTwoDevicesRoot + "/orders/" + order.id(), FirestoreOrderRepositoryMapping::encodeOrder(order));
        run(admin->commit(seed));
        first = device(false);
        second = device(true);
    }
    void TearDown() override
    {
        first = {};
        second = {};
        CloudDatabaseTest::TearDown();
    }

    AssemblyPlanDevice device(bool ownBackend)
    {
        AssemblyPlanDevice made;
        // Only the second device connects as another process. Through a shared client the first
        // would learn of the move at once, and there would be no outdated view to test.
        const std::shared_ptr<CloudDatabase> client = ownBackend ? connectOtherProcess(made.backend) : database;
        made.preferences = std::make_unique<PreferenceStore>(std::make_shared<MemoryPreferenceBackend>());
        made.orders = cloudOrderStoreOfC1(made.preferences.get(), client);
        // Each device gets its own faked reservations, so orders are the only thing that travels
        // between the two.
        made.reservations = std::make_unique<PlanReservationStore>();
        AssemblyPlanController::Dependencies d;
        // Captures the pointer to the store and not the local variable made, which is moved out on
        // return; the store stays at its address on the heap.
        d.orderRepository = [repository = made.orders.get()] { return repository; };
        d.reservationRepository = [repository = made.reservations.get()] { return repository; };
        // The manager flag supplies the plan role, without which the move and the reordering would
        // be refused.
        d.currentUser = [] { return std::optional<AppUser>(planUser(QStringLiteral("u1"), {.isManager = true, .viewAllRecords = true})); };
        d.companyId = [] { return std::optional<QString>(QStringLiteral("c1")); };
        d.ownerId = [](const std::optional<AppUser> &) { return std::optional<QString>(QStringLiteral("u1")); };
        made.plan = std::make_unique<AssemblyPlanController>(std::move(d));
        return made;
    }

    Order storedOrder(const QString &id)
    {
        // Reads what the database holds, not what one of the plans shows, as either plan may be
        // behind.
        return FirestoreOrderRepositoryMapping::mapOrderDocument(run(admin->get(kTwoDevicesRoot + "/orders/" + id)));
    }

    AssemblyPlanDevice first;
    AssemblyPlanDevice second;
};

} // namespace

TEST_F(AssemblyPlanTwoDevicesTest, ADayRestampedOnOneDeviceKeepsAnOrderTheOtherMovedAway)
{
    // The watches are started without waiting for them to finish, so the test has to poll for
    // their first results.
    for (AssemblyPlanDevice *device : {&first, &second})
        DetachedTask::start(device->plan->startWatching());
    const QStringList bothOrders = {QStringLiteral("o1"), QStringLiteral("o2")};
    // Both plans must show both orders before anything moves; otherwise the first device would
    // have no old view to act on.
    ASSERT_TRUE(waitUntil([&] { return first.dayIds(QStringLiteral("2025-03-04")) == bothOrders; }));
    ASSERT_TRUE(waitUntil([&] { return second.dayIds(QStringLiteral("2025-03-04")) == bothOrders; }));

    // The second device moves o1 away; the first has not heard of it when it reorders the day.
    const Order o1 = second.plan->orders().front();
    ASSERT_TRUE(run(second.plan->moveOrderToDate(o1, QStringLiteral("2025-03-06"))));
    // Checks the premise of the whole test: o1 has been moved in the database, yet the first
    // device still lists it on the 4th.
    ASSERT_EQ(first.dayIds(QStringLiteral("2025-03-04")), bothOrders);
    const Order o2 = first.plan->orders().back();
    ASSERT_EQ(o2.id(), QStringLiteral("o2"));
    // Puts o2 at index 0, ahead of an o1 that has already gone. Restamping the day from this view
    // must not write the 4th back onto o1.
    ASSERT_TRUE(run(first.plan->placePlanItem(AssemblyPlanOrderDrag{o2, QStringLiteral("2025-03-04")}, QStringLiteral("2025-03-04"), 0)));

    const Order moved = storedOrder(QStringLiteral("o1"));
    EXPECT_EQ(OrderAssemblyOccupancy::dateKeys(moved), QStringList{QStringLiteral("2025-03-06")});
    ASSERT_TRUE(moved.plannedAssemblyDateAssignedAt());
    // Comparing with now() works because the clock has not moved since SetUp; it is advanced only
    // after the stamp checks.
    EXPECT_EQ(moved.plannedAssemblyDateAssignedAt()->microsecondsSinceEpoch(), LocalDateTime::now().microsecondsSinceEpoch());
    const Order restamped = storedOrder(QStringLiteral("o2"));
    EXPECT_EQ(OrderAssemblyOccupancy::dateKeys(restamped), QStringList{QStringLiteral("2025-03-04")});
    ASSERT_TRUE(restamped.assemblyPlanSortAt() && restamped.plannedAssemblyDateAssignedAt());
    EXPECT_EQ(restamped.assemblyPlanSortAt()->microsecondsSinceEpoch(), LocalDateTime::now().microsecondsSinceEpoch());
    // Reordering within a day renews the sort time but not the assignment time, which keeps its
    // seeded value of 1 March, 10:00.
    EXPECT_EQ(restamped.plannedAssemblyDateAssignedAt()->microsecondsSinceEpoch(),
              LocalDateTime(2025, 3, 1, 10, 0, 0, 0, 0, true).microsecondsSinceEpoch());

    // Once the first device hears of the move, it shows o1 on its new day.
    backend->checkForExternalChanges();
    clock->advance(std::chrono::seconds(2));
    ASSERT_TRUE(waitUntil([&] { return first.dayIds(QStringLiteral("2025-03-06")) == QStringList{QStringLiteral("o1")}; }));
    // With o1 gone to its new day, the old day is left with o2 alone, so the first device's view
    // now matches the database.
    EXPECT_EQ(first.dayIds(QStringLiteral("2025-03-04")), QStringList{QStringLiteral("o2")});
}
