/*
 * Checks how orders and reservations are placed on days of the plan: which documents are written,
 * with which fields, and in what sequence. The store fake holds what writes read and change, while
 * the watch fakes supply what the plan shows, so a test can let the two disagree. Within the shown
 * period a placement renumbers the target day from the current time in steps of one millisecond;
 * in another period only the moved order is stamped, after the latest entry there. Refusals return
 * false, unreadable keys throw, and a failed write leaves the shown plan as it was.
 */
#include "features/assembly_plan/controllers/assembly_plan_controller.h"

#include "common/utils/order_production_stage_resolver.h"
#include "features/assembly_plan/utils/order_assembly_occupancy.h"
#include "features/assembly_plan/utils/reservation_assembly_occupancy.h"
#include "platform/cloud/cloud_exception.h"
#include "support/assembly_plan_controller_fakes.h"
#include "support/coded_outcome.h"
#include "support/coroutines.h"

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// The fields patched when an order gets new days: the days, the assignment and the sort time. The
// lists are compared with ==, so the sequence of the names counts as well.
const QStringList kPlacementAssemblyKeys = {QStringLiteral("plannedAssemblyDate"), QStringLiteral("plannedAssemblyDateKeys"),
                                            QStringLiteral("plannedAssemblyDateAssignedAt"),
                                            QStringLiteral("plannedAssemblyDateAssignedByUserId"), QStringLiteral("assemblyPlanSortAt")};
// The patch of an order that only changes its position. Its days and assignment must not be in it,
// or a restamp could overwrite them with old values.
const QStringList kPlacementSortKey = {QStringLiteral("assemblyPlanSortAt")};

// These times fall on 1 March, before the fixture's today of 5 March, so a sort time taken from
// the current time comes after them.
LocalDateTime placementAt(int hour, int minute = 0, int second = 0, int millisecond = 0)
{
    return LocalDateTime(2025, 3, 1, hour, minute, second, millisecond, 0, true);
}

// The text of the task's failure; empty when it succeeded.
std::string placementFailure(QCoro::Task<bool> &&task)
{
    // run rethrows what the task threw. The text is copied into the returned string, as the
    // exception object does not outlive the handler.
    try {
        run(std::move(task));
    } catch (const std::exception &error) {
        return error.what();
    }
    return {};
}

Order completedOrder(const QString &id, const QStringList &keys)
{
    // Fully completed means that the stages in the snapshot have been done, so the completed entry
    // has to carry the same stage name, Cut, as the snapshot.
    Order::Fields f = plannedOrder(id, keys, placementAt(7)).fields();
    f.productionStageSnapshot = {QStringLiteral("Cut")};
    f.completedProductionStages = {stageEntry(QStringLiteral("Cut"), placementAt(6), QStringLiteral("u1"), QStringLiteral("Ada"))};
    return Order(f);
}

// A day of the plan on 2025-03-04: two open orders and a placeholder between them.
class AssemblyPlanPlacementTest : public AssemblyPlanControllerFixture {
protected:
    // The fixture's own set-up comes first, since show() works on the controller and the fakes.
    // The sort times 8, 9 and 10 o'clock give the day the sequence o1, r1, o2.
    void SetUp() override
    {
        AssemblyPlanControllerFixture::SetUp();
        o1 = plannedOrder(QStringLiteral("o1"), {QStringLiteral("2025-03-04")}, placementAt(8));
        o2 = plannedOrder(QStringLiteral("o2"), {QStringLiteral("2025-03-04")}, placementAt(10));
        r1 = planReservation(QStringLiteral("r1"), {QStringLiteral("2025-03-04")}, AssemblyReservationType::Placeholder, placementAt(9));
        show({o1, o2}, {r1});
    }

    // What the watches deliver, and what the store holds.
    void show(const std::vector<Order> &planned, const std::vector<AssemblyReservation> &held)
    {
        // Placements read and patch the stored order, not the delivered one, so an order has to be
        // in the store before it can be moved.
        for (const Order &order : planned)
            orders.store(order);
        orders.firstList = planned;
        reservations.firstList = held;
        startWatching();
        // Delivered as well as set as first list, because a second show() in a test finds the
        // watches already running for the same user, and firstList reaches only watches that
        // start.
        orders.deliver(planned);
        reservations.deliver(held);
        settle();
    }
    // Order ids in the sequence of their writes, with an order written twice listed twice.
    // Reservations are saved through their own fake and do not appear here.
    QStringList changedIds() const
    {
        QStringList ids;
        for (const PlanOrderStore::Change &change : orders.changes)
            ids.append(change.orderId);
        return ids;
    }

    // Values that only fill the members until SetUp assigns the real entries.
    Order o1 = plannedOrder(QStringLiteral("-"), {});
    Order o2 = plannedOrder(QStringLiteral("-"), {});
    AssemblyReservation r1 = planReservation(QStringLiteral("-"), {}, AssemblyReservationType::Placeholder);
};

} // namespace

TEST_F(AssemblyPlanPlacementTest, ReorderingADayRestampsItsEntriesAMillisecondApartAndPatchesOnlyTheSortTime)
{
    ASSERT_EQ(dayIds(QStringLiteral("2025-03-04")), (QStringList{QStringLiteral("o1"), QStringLiteral("r1"), QStringLiteral("o2")}));
    // The fixture's clock moves only when a test advances it, so this time equals the one the
    // controller takes during the placement.
    const LocalDateTime base = LocalDateTime::now();

    // Index 0 puts o2 first. The others follow in their former sequence, so o2 gets the base time,
    // o1 one millisecond more and r1 two.
    EXPECT_TRUE(run(controller->placePlanItem(AssemblyPlanOrderDrag{o2, QStringLiteral("2025-03-04")}, QStringLiteral("2025-03-04"), 0)));
    EXPECT_EQ(changedIds(), (QStringList{QStringLiteral("o2"), QStringLiteral("o1")}));
    for (const PlanOrderStore::Change &change : orders.changes)
        EXPECT_EQ(change.patchKeys, kPlacementSortKey) << change.orderId.toStdString();
    EXPECT_EQ(orders.storedOrder(QStringLiteral("o2"))->assemblyPlanSortAt(), base);
    EXPECT_EQ(orders.storedOrder(QStringLiteral("o1"))->assemblyPlanSortAt(), base.addMicroseconds(1000));
    // The days and the assignment stay as stored.
    EXPECT_EQ(orders.storedOrder(QStringLiteral("o1"))->plannedAssemblyDateAssignedAt(), placementAt(8));
    // The reservation is restamped too, since orders and reservations share one sequence within a
    // day. Its updatedAt takes the base time without the step added.
    ASSERT_EQ(reservations.saved.size(), 1u);
    EXPECT_EQ(reservations.saved[0].id(), QStringLiteral("r1"));
    EXPECT_EQ(reservations.saved[0].sortAt(), base.addMicroseconds(2000));
    EXPECT_EQ(reservations.saved[0].updatedAt(), base);

    EXPECT_EQ(dayIds(QStringLiteral("2025-03-04")), (QStringList{QStringLiteral("o2"), QStringLiteral("o1"), QStringLiteral("r1")}));
    // The new sort time is visible although the test delivered no list since the write: the
    // controller takes its own changes into the plan.
    EXPECT_EQ(controller->reservations().front().sortAt(), base.addMicroseconds(2000));
    EXPECT_FALSE(controller->isSaving());
}

TEST_F(AssemblyPlanPlacementTest, MovingAnOrderToTheDayItStartsOnAsTheLastOpenEntryWritesNothing)
{
    // o2 is already the last entry of the day and o1, in the next call, already the first. Having
    // nothing to do counts as success, so both return true.
    EXPECT_TRUE(run(controller->moveOrderToDate(o2, QStringLiteral("2025-03-04"))));
    EXPECT_TRUE(run(controller->placePlanItem(AssemblyPlanOrderDrag{o1, QStringLiteral("2025-03-04")}, QStringLiteral("2025-03-04"), 0)));
    EXPECT_TRUE(orders.changes.empty());
    EXPECT_TRUE(reservations.saved.empty());
    // A same-day request for a day that is not shown.
    const Order april = plannedOrder(QStringLiteral("o5"), {QStringLiteral("2025-04-10")}, placementAt(8));
    EXPECT_TRUE(run(controller->placePlanItem(AssemblyPlanOrderDrag{april, QStringLiteral("2025-04-10")}, QStringLiteral("2025-04-10"), 0)));
    EXPECT_TRUE(orders.changes.empty());
}

TEST_F(AssemblyPlanPlacementTest, AnUnplannedOrderMovedToAnEmptyDayGetsThatDayAloneStampedWithTheBaseTime)
{
    Order::Fields f = newOrderFields();
    f.id = QStringLiteral("o3");
    // Only approved orders can be placed, so the status has to be set for this order to be
    // accepted.
    f.status = OrderStatus::approved;
    const Order unplanned(f);
    // In the store but not delivered by the watch, so the controller does not have it in its list
    // yet.
    orders.store(unplanned);
    const LocalDateTime base = LocalDateTime::now();

    EXPECT_TRUE(run(controller->moveOrderToDate(unplanned, QStringLiteral("2025-03-12"))));
    ASSERT_EQ(changedIds(), QStringList{QStringLiteral("o3")});
    // An order that gets a new day is patched with the full set of fields, unlike the neighbours
    // in a restamp.
    EXPECT_EQ(orders.changes[0].patchKeys, kPlacementAssemblyKeys);
    const Order written = *orders.storedOrder(QStringLiteral("o3"));
    EXPECT_EQ(written.plannedAssemblyDate(), AssemblyPlanDateCodec::storageUtcFromDateKey(QStringLiteral("2025-03-12")));
    // A single day is held by plannedAssemblyDate alone; the key list is filled only when the
    // order covers several days.
    EXPECT_TRUE(written.plannedAssemblyDateKeys().isEmpty());
    EXPECT_EQ(written.plannedAssemblyDateAssignedAt(), base);
    EXPECT_EQ(written.assemblyPlanSortAt(), base);
    EXPECT_EQ(written.plannedAssemblyDateAssignedByUserId(), QStringLiteral("owner-u1"));
    // The plan holds it now, although the watch has not delivered it yet.
    EXPECT_EQ(dayIds(QStringLiteral("2025-03-12")), QStringList{QStringLiteral("o3")});
}

TEST_F(AssemblyPlanPlacementTest, AMultiDayOrderMovesAsABlockAndTheTargetDaysEntriesAreRestamped)
{
    // The block runs from 3 to 5 March. Moved to 10 March it keeps its three days and becomes 10
    // to 12 March.
    const Order mondayToWednesday = plannedOrder(
        QStringLiteral("o4"), {QStringLiteral("2025-03-03"), QStringLiteral("2025-03-04"), QStringLiteral("2025-03-05")}, placementAt(7));
    const Order nextMonday = plannedOrder(QStringLiteral("o6"), {QStringLiteral("2025-03-10")}, placementAt(8));
    show({o1, o2, mondayToWednesday, nextMonday}, {r1});
    const LocalDateTime base = LocalDateTime::now();

    EXPECT_TRUE(run(controller->moveOrderToDate(mondayToWednesday, QStringLiteral("2025-03-10"))));
    EXPECT_EQ(OrderAssemblyOccupancy::dateKeys(*orders.storedOrder(QStringLiteral("o4"))),
              (QStringList{QStringLiteral("2025-03-10"), QStringLiteral("2025-03-11"), QStringLiteral("2025-03-12")}));
    // After the day's open entries; the source day keeps its sort times.
    EXPECT_EQ(changedIds(), (QStringList{QStringLiteral("o6"), QStringLiteral("o4")}));
    // The order already on the target day keeps its days and gets a sort time only; the moved one
    // is written with the full set.
    EXPECT_EQ(orders.changes[0].patchKeys, kPlacementSortKey);
    EXPECT_EQ(orders.changes[1].patchKeys, kPlacementAssemblyKeys);
    // o6 comes first with the base time, so the moved order lands one millisecond after it.
    EXPECT_EQ(orders.storedOrder(QStringLiteral("o4"))->assemblyPlanSortAt(), base.addMicroseconds(1000));
    EXPECT_EQ(orders.storedOrder(QStringLiteral("o1"))->assemblyPlanSortAt(), placementAt(8));
    EXPECT_EQ(dayIds(QStringLiteral("2025-03-11")), QStringList{QStringLiteral("o4")});
    EXPECT_TRUE(dayIds(QStringLiteral("2025-03-03")).isEmpty());
}

TEST_F(AssemblyPlanPlacementTest, AMoveToAnotherPeriodTakesTheTargetDaysLatestSortTimePlusAMillisecond)
{
    const Order aprilOrder = plannedOrder(QStringLiteral("o5"), {QStringLiteral("2025-04-15")}, placementAt(9));
    // Covers the target day with its second day, not its first, and is given an assignment time of
    // 8:30 but no sort time.
    const Order aprilAssigned = [] {
        Order::Fields f = plannedOrder(QStringLiteral("o7"), {QStringLiteral("2025-04-14"), QStringLiteral("2025-04-15")}).fields();
        f.plannedAssemblyDateAssignedAt = placementAt(8, 30);
        return Order(f);
    }();
    // Reservations of the target day count too, by sort time or else creation time.
    show({o1, o2, aprilOrder, aprilAssigned},
         {r1, planReservation(QStringLiteral("r5"), {QStringLiteral("2025-04-15")}, AssemblyReservationType::DayBlock, placementAt(8, 59))});

    EXPECT_TRUE(run(controller->moveOrderToDate(o1, QStringLiteral("2025-04-15"))));
    ASSERT_EQ(changedIds(), QStringList{QStringLiteral("o1")});
    const Order moved = *orders.storedOrder(QStringLiteral("o1"));
    // The target day offers 9:00 from o5, 8:30 from o7 and 8:59 from r5. The latest is 9:00, and
    // one millisecond more gives 9:00:00.001.
    EXPECT_EQ(moved.assemblyPlanSortAt(), placementAt(9, 0, 0, 1));
    EXPECT_EQ(moved.plannedAssemblyDateAssignedAt(), LocalDateTime::now());
    EXPECT_EQ(OrderAssemblyOccupancy::dateKeys(moved), QStringList{QStringLiteral("2025-04-15")});
    EXPECT_EQ(OrderAssemblyOccupancy::dateKeys(controller->orders().front()), QStringList{QStringLiteral("2025-04-15")});
    // The entries on a day outside the shown period are not renumbered, so neither the reservation
    // there nor the other orders are written.
    EXPECT_TRUE(reservations.saved.empty());
    EXPECT_FALSE(controller->isSaving());

    // Nothing on the target day: the base time.
    EXPECT_TRUE(run(controller->moveOrderToDate(o2, QStringLiteral("2025-05-20"))));
    EXPECT_EQ(orders.storedOrder(QStringLiteral("o2"))->assemblyPlanSortAt(), LocalDateTime::now());
}

TEST_F(AssemblyPlanPlacementTest, RefusedPlacementsWriteNothing)
{
    const Order completed = completedOrder(QStringLiteral("o8"), {QStringLiteral("2025-03-04")});
    // Guards the table below: if the helper built an order that is not fully completed, its rows
    // would not test what their names say.
    ASSERT_TRUE(OrderProductionStageResolver::isFullyCompleted(completed));
    Order::Fields pendingFields = o1.fields();
    pendingFields.status = OrderStatus::pendingApproval;
    const Order pending(pendingFields);
    // A copy, since the loop replaces the fixture's user with that of each row.
    const AppUser manager = *user;
    struct Case {
        const char *name;
        std::optional<AppUser> user;
        Order order;
        QString target;
    };
    // The user without a plan role may view records and enter assembly and delivery, which is not
    // enough to plan. The completed order is also tried on its own day, where an approved open
    // order would return true with nothing to write, and the pending one in a period that is not
    // shown.
    const std::vector<Case> cases = {
        {"fully completed", manager, completed, QStringLiteral("2025-03-06")},
        {"fully completed, same day", manager, completed, QStringLiteral("2025-03-04")},
        {"no plan role", planUser(QStringLiteral("u3"), {.viewAllRecords = true, .enterAssemblyAndDelivery = true}), o1,
         QStringLiteral("2025-03-06")},
        {"signed out", std::nullopt, o1, QStringLiteral("2025-03-06")},
        {"not approved", manager, pending, QStringLiteral("2025-03-06")},
        {"not approved, another period", manager, pending, QStringLiteral("2025-04-06")},
    };
    for (const Case &c : cases) {
        user = c.user;
        EXPECT_FALSE(run(controller->moveOrderToDate(c.order, c.target))) << c.name;
        // The same rows go through the second way of setting days, so both ways have to apply the
        // same refusals.
        EXPECT_FALSE(run(controller->setOrderAssemblyOccupancy({c.target}, c.order))) << c.name;
    }
    user = manager;
    EXPECT_TRUE(orders.changes.empty());
    EXPECT_TRUE(reservations.saved.empty());
    EXPECT_FALSE(controller->isSaving());
}

TEST_F(AssemblyPlanPlacementTest, AnUnreadableKeyReachesTheCallerBeforeAnythingIsWritten)
{
    Order::Fields f = o1.fields();
    // One readable key and one in another notation: a single bad key is enough to stop the
    // placement.
    f.plannedAssemblyDateKeys = {QStringLiteral("2025-03-04"), QStringLiteral("3/5/2025")};
    const Order broken(f);
    orders.store(broken);
    const std::vector<Order> before = controller->orders();

    // The exception reaches the caller instead of a false result, which stands for a refusal. The
    // next call repeats this for a day outside the shown period.
    EXPECT_EQ(placementFailure(controller->moveOrderToDate(broken, QStringLiteral("2025-03-06"))),
              "Invalid assembly plan date key: 3/5/2025");
    EXPECT_EQ(placementFailure(controller->moveOrderToDate(broken, QStringLiteral("2025-04-06"))),
              "Invalid assembly plan date key: 3/5/2025");
    // Here the stored order is fine and the bad key is among the picked days.
    EXPECT_EQ(placementFailure(controller->setOrderAssemblyOccupancy({QStringLiteral("0000/1"), QStringLiteral("2025-03-06")}, o1)),
              "Invalid assembly plan date key: 0000/1");
    EXPECT_TRUE(orders.changes.empty());
    EXPECT_TRUE(reservations.saved.empty());
    EXPECT_FALSE(controller->isSaving());
    EXPECT_EQ(controller->orders().size(), before.size());
}

TEST_F(AssemblyPlanPlacementTest, AFailedWriteClearsTheSavingStateAndLeavesThePlanToTheWatches)
{
    orders.writeFailure = std::make_exception_ptr(CloudException::unavailable());
    // Counted from zero: the write of o2 goes through and the following one, of o1, fails.
    orders.writeFailureAt = 1;
    // The closed gate holds the placement at its first write, so that the saving state can be
    // observed in between.
    orders.writeGate.close();
    // A QCoro task starts running when it is called, so the placement is already under way before
    // anything awaits it.
    auto placing = controller->placePlanItem(AssemblyPlanOrderDrag{o2, QStringLiteral("2025-03-04")}, QStringLiteral("2025-03-04"), 0);
    settle();
    EXPECT_TRUE(controller->isSaving());
    orders.writeGate.open();
    EXPECT_EQ(codeOf(std::move(placing)), QStringLiteral("unavailable"));
    EXPECT_FALSE(controller->isSaving());
    // The first write stays stored; the plan still shows what it had.
    EXPECT_EQ(changedIds(), QStringList{QStringLiteral("o2")});
    // The controller changes its own list only after the writes have succeeded, so o2 still shows
    // 10 o'clock although the store already has the new time.
    EXPECT_EQ(controller->orders().back().assemblyPlanSortAt(), placementAt(10));
    EXPECT_EQ(dayIds(QStringLiteral("2025-03-04")), (QStringList{QStringLiteral("o1"), QStringLiteral("r1"), QStringLiteral("o2")}));
}

TEST_F(AssemblyPlanPlacementTest, AnOrderThatLeftTheDayElsewhereIsNotPulledBackByARestamp)
{
    // Another device moved o1 to the 20th; this plan has not heard of it yet.
    orders.store(plannedOrder(QStringLiteral("o1"), {QStringLiteral("2025-03-20")}, placementAt(12)));

    EXPECT_TRUE(run(controller->placePlanItem(AssemblyPlanOrderDrag{o2, QStringLiteral("2025-03-04")}, QStringLiteral("2025-03-04"), 0)));
    // o1 would normally be restamped behind o2. It is left out because the stored order no longer
    // occupies 4 March, even though the plan still shows it there.
    EXPECT_EQ(changedIds(), QStringList{QStringLiteral("o2")});
    EXPECT_EQ(OrderAssemblyOccupancy::dateKeys(*orders.storedOrder(QStringLiteral("o1"))), QStringList{QStringLiteral("2025-03-20")});
    EXPECT_EQ(orders.storedOrder(QStringLiteral("o1"))->assemblyPlanSortAt(), placementAt(12));

    // A moved order that may no longer be planned as stored is not moved.
    Order::Fields f = o2.fields();
    f.status = OrderStatus::cancelled;
    orders.store(Order(f));
    // The order passed in is still approved; the stored status decides, so the move returns false
    // and the days stay as they are.
    EXPECT_FALSE(run(controller->moveOrderToDate(o2, QStringLiteral("2025-03-07"))));
    EXPECT_EQ(OrderAssemblyOccupancy::dateKeys(*orders.storedOrder(QStringLiteral("o2"))), QStringList{QStringLiteral("2025-03-04")});
    EXPECT_FALSE(controller->isSaving());
}

TEST_F(AssemblyPlanPlacementTest, SettingAnOrdersDaysKeepsItsPlaceAndStampsANewAssignment)
{
    const LocalDateTime now = LocalDateTime::now();
    struct Case {
        const char *name;
        QStringList picked;
        QStringList expected;
    };
    // One day more than the fourteen that an entry may cover. Two-digit padding keeps the keys in
    // the form 2025-03-01.
    const QStringList fifteen = [] {
        QStringList keys;
        for (int day = 1; day <= 15; ++day)
            keys.append(QStringLiteral("2025-03-%1").arg(day, 2, 10, QLatin1Char('0')));
        return keys;
    }();
    // The first row is picked out of sequence and comes back sorted. An empty or too long choice
    // is not refused: the order keeps its present days and is still written.
    const std::vector<Case> cases = {
        {"three days", {QStringLiteral("2025-03-12"), QStringLiteral("2025-03-10"), QStringLiteral("2025-03-11")},
         {QStringLiteral("2025-03-10"), QStringLiteral("2025-03-11"), QStringLiteral("2025-03-12")}},
        {"no day: the present days", {}, {QStringLiteral("2025-03-04")}},
        {"fifteen days: the present days", fifteen, {QStringLiteral("2025-03-04")}},
    };
    for (const Case &c : cases) {
        // Puts o1 back on 4 March, so the rows that fall back to the present days do not find
        // those of the round before.
        orders.store(o1);
        orders.changes.clear();
        EXPECT_TRUE(run(controller->setOrderAssemblyOccupancy(c.picked, o1))) << c.name;
        const Order written = *orders.storedOrder(QStringLiteral("o1"));
        EXPECT_EQ(OrderAssemblyOccupancy::dateKeys(written), c.expected) << c.name;
        // The place within the day stays at 8 o'clock, while the assignment takes the current
        // time, even when the days come out the same.
        EXPECT_EQ(written.assemblyPlanSortAt(), placementAt(8)) << c.name;
        EXPECT_EQ(written.plannedAssemblyDateAssignedAt(), now) << c.name;
        EXPECT_EQ(written.plannedAssemblyDateAssignedByUserId(), QStringLiteral("owner-u1")) << c.name;
        ASSERT_EQ(orders.changes.size(), 1u) << c.name;
        EXPECT_EQ(orders.changes[0].patchKeys, kPlacementAssemblyKeys) << c.name;
        EXPECT_EQ(OrderAssemblyOccupancy::dateKeys(controller->orders().front()), c.expected) << c.name;
    }
    EXPECT_FALSE(controller->isSaving());
}

TEST_F(AssemblyPlanPlacementTest, SettingAReservationsDaysKeepsItsPlace)
{
    const LocalDateTime now = LocalDateTime::now();
    // Picked in reverse: the keys are sorted, the earliest becomes the reservation date, and as
    // there are two days the key list holds both.
    EXPECT_TRUE(run(controller->setReservationOccupancy({QStringLiteral("2025-03-11"), QStringLiteral("2025-03-10")}, r1)));
    ASSERT_EQ(reservations.saved.size(), 1u);
    EXPECT_EQ(reservations.saved[0].reservationDate(), QStringLiteral("2025-03-10"));
    EXPECT_EQ(reservations.saved[0].reservationDateKeys(), (QStringList{QStringLiteral("2025-03-10"), QStringLiteral("2025-03-11")}));
    EXPECT_EQ(reservations.saved[0].sortAt(), placementAt(9));
    EXPECT_EQ(reservations.saved[0].updatedAt(), now);

    // Has no sort time to keep, so the current time is used for it below.
    const AssemblyReservation unsorted = planReservation(QStringLiteral("r2"), {QStringLiteral("2025-03-04")}, AssemblyReservationType::DayBlock);
    EXPECT_TRUE(run(controller->setReservationOccupancy({QStringLiteral("2025-03-06")}, unsorted)));
    EXPECT_EQ(reservations.saved.back().sortAt(), now);
    EXPECT_TRUE(reservations.saved.back().reservationDateKeys().isEmpty());

    // Its only key is blank and none is picked, so no day is left to write and the call returns
    // false.
    const AssemblyReservation blank = planReservation(QStringLiteral("r3"), {QStringLiteral(" ")}, AssemblyReservationType::Placeholder);
    EXPECT_FALSE(run(controller->setReservationOccupancy({}, blank)));
    user = planUser(QStringLiteral("u3"), {.viewAllRecords = true});
    EXPECT_FALSE(run(controller->setReservationOccupancy({QStringLiteral("2025-03-06")}, r1)));
    // Still the two saves from above: neither the blank reservation nor the user without a plan
    // role added one.
    EXPECT_EQ(reservations.saved.size(), 2u);
    EXPECT_FALSE(controller->isSaving());
}
