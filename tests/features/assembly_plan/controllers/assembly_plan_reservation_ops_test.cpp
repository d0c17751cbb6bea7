/*
 * Exercises the operations of an assembly plan controller that write reservations or put orders on
 * days: create, update, delete, mark delivered, link to an order, clear an order's date, and save
 * the form. The fixture puts one planned order into the faked order store and starts the watch;
 * the two sample reservations go to the controller only as arguments. A test runs a coroutine to
 * its end, then compares its result with what the fakes recorded, such as saved reservations,
 * order changes and cleared ids. Swapping the user tests the role check, and a failure set on a
 * fake tests the error path. The tests also look at the saving flag, which has to be off again
 * after success, refusal and exception alike.
 */
#include "features/assembly_plan/controllers/assembly_plan_controller.h"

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

// The last argument makes this a UTC time, so the expected instants do not depend on the time zone
// of the machine running the tests.
LocalDateTime reservationOpsAt(int hour)
{
    return LocalDateTime(2025, 3, 1, hour, 0, 0, 0, 0, true);
}

// Sets no planned day. Approved is the default because linking and the list of linkable orders
// accept approved orders; the tests pass another status to see an order refused or filtered out.
Order unscheduledOrder(const QString &id, OrderStatus status = OrderStatus::approved)
{
    Order::Fields f = newOrderFields();
    f.id = id;
    f.status = status;
    return Order(f);
}

// Keeps the order of the input, so comparing with an expected list checks the sequence as well as
// the members.
QStringList reservationOpsIds(const std::vector<Order> &orders)
{
    QStringList ids;
    for (const Order &order : orders)
        ids.append(order.id());
    return ids;
}

// A placeholder for a customer on 2025-03-10 and 11, delivered, with a note; and a day block.
class AssemblyPlanReservationOpsTest : public AssemblyPlanControllerFixture {
protected:
    // The order goes into both the store and firstList before startWatching, so the plan already
    // holds o1 on 2025-03-04 when a test body begins.
    void SetUp() override
    {
        AssemblyPlanControllerFixture::SetUp();
        AssemblyReservation::Fields f =
            planReservation(QStringLiteral("r1"), {QStringLiteral("2025-03-10"), QStringLiteral("2025-03-11")},
                            AssemblyReservationType::Placeholder, reservationOpsAt(9))
                .fields();
        // These fields are filled so that linking has something to change: it drops the customer
        // and the tank text, turns delivered back to false and keeps the note. With empty fields
        // those checks would pass without proving anything.
        f.customerName = QStringLiteral("Ege Su");
        f.tankInfoText = QStringLiteral("3x2x2");
        f.note = QStringLiteral("call first");
        f.isDelivered = true;
        placeholder = AssemblyReservation(f);
        dayBlock = planReservation(QStringLiteral("r2"), {QStringLiteral("2025-03-12")}, AssemblyReservationType::DayBlock, reservationOpsAt(8));
        planned = plannedOrder(QStringLiteral("o1"), {QStringLiteral("2025-03-04")}, reservationOpsAt(8));
        orders.store(planned);
        orders.firstList = std::vector<Order>{planned};
        startWatching();
    }

    // Initial values only; SetUp replaces all three before a test body runs.
    AssemblyReservation placeholder = planReservation(QStringLiteral("-"), {}, AssemblyReservationType::Placeholder);
    AssemblyReservation dayBlock = planReservation(QStringLiteral("-"), {}, AssemblyReservationType::DayBlock);
    Order planned = plannedOrder(QStringLiteral("-"), {});
    // Viewing all records and entering assembly and delivery do not add up to a plan role, so this
    // user is refused each write tried below.
    const AppUser viewer = planUser(QStringLiteral("u3"), {.viewAllRecords = true, .enterAssemblyAndDelivery = true});
};

} // namespace

// With no picked day, or with more than fourteen, the reservation falls on the form's day and its
// key list stays empty. An accepted pick of several days is sorted, and the earliest becomes the
// anchor date.
TEST_F(AssemblyPlanReservationOpsTest, CreatingTakesOneToFourteenPickedDaysElseTheFormsDay)
{
    struct Case {
        const char *name;
        QStringList picked;
        QString anchor;
        QStringList keys;
    };
    // One day over the limit. The day is padded to two digits, so 3 gives "2025-03-03" and the
    // text has the same shape as a real date key.
    QStringList fifteen;
    for (int day = 1; day <= 15; ++day)
        fifteen.append(QStringLiteral("2025-03-%1").arg(day, 2, 10, QLatin1Char('0')));
    // In the last case the days are picked as 11, 10 and stored as 10, 11 with the 10th as anchor;
    // the form's day, the 6th, is not used at all.
    const std::vector<Case> cases = {
        {"no picked day", {}, QStringLiteral("2025-03-06"), {}},
        {"fifteen picked days", fifteen, QStringLiteral("2025-03-06"), {}},
        {"Tuesday and Monday", {QStringLiteral("2025-03-11"), QStringLiteral("2025-03-10")}, QStringLiteral("2025-03-10"),
         {QStringLiteral("2025-03-10"), QStringLiteral("2025-03-11")}},
    };
    // Read once, ahead of the loop: the test clock is not advanced in this test, so the three
    // stamps of each new reservation can be compared for exact equality.
    const LocalDateTime now = LocalDateTime::now();
    for (const Case &c : cases) {
        const std::optional<AssemblyReservation> created =
            run(controller->createReservation(QStringLiteral("Ege Su"), QStringLiteral("2025-03-06"), c.picked, std::nullopt,
                                              QStringLiteral("3x2x2"), AssemblyReservationType::Placeholder));
        ASSERT_TRUE(created) << c.name;
        EXPECT_EQ(created->reservationDate(), c.anchor) << c.name;
        EXPECT_EQ(created->reservationDateKeys(), c.keys) << c.name;
        EXPECT_EQ(created->sortAt(), now) << c.name;
        EXPECT_EQ(created->createdAt(), now) << c.name;
        EXPECT_EQ(created->updatedAt(), now) << c.name;
        EXPECT_EQ(created->createdByUserId(), QStringLiteral("owner-u1")) << c.name;
        EXPECT_EQ(created->orderId(), std::nullopt) << c.name;
        EXPECT_FALSE(created->isDelivered()) << c.name;
        EXPECT_EQ(created->customerName(), QStringLiteral("Ege Su")) << c.name;
        EXPECT_EQ(created->note(), std::nullopt) << c.name;
        // Asserted and not just expected, because back() on an empty vector is undefined
        // behaviour.
        ASSERT_FALSE(reservations.saved.empty()) << c.name;
        EXPECT_EQ(reservations.saved.back(), *created) << c.name;
    }
    // Each create asks for an id of its own, so three cases give new-id-1 to new-id-3.
    EXPECT_EQ(reservations.saved[0].id(), QStringLiteral("new-id-1"));
    EXPECT_EQ(reservations.saved[2].id(), QStringLiteral("new-id-3"));
    // The controller's list follows the watch, not the write.
    EXPECT_TRUE(controller->reservations().empty());
    EXPECT_FALSE(controller->isSaving());
}

// A refusal shows as an empty optional or false, not as an exception, both for a signed-in user
// without the role and for no user at all.
TEST_F(AssemblyPlanReservationOpsTest, AUserWithoutAPlanRoleChangesNothing)
{
    // The user is swapped after the watch has started, and the new one still counts, so the
    // controller must look up the current user at the call and may not keep the one it started
    // with.
    for (const std::optional<AppUser> &who : {std::optional<AppUser>(viewer), std::optional<AppUser>()}) {
        user = who;
        EXPECT_EQ(run(controller->createReservation(std::nullopt, QStringLiteral("2025-03-06"), {}, std::nullopt, std::nullopt,
                                                    AssemblyReservationType::DayBlock)),
                  std::nullopt);
        EXPECT_EQ(run(controller->updateReservation(placeholder)), std::nullopt);
        EXPECT_FALSE(run(controller->deleteReservation(QStringLiteral("r1"))));
        EXPECT_FALSE(run(controller->setReservationDelivered(true, placeholder)));
        EXPECT_FALSE(run(controller->linkOrderToReservation(unscheduledOrder(QStringLiteral("o2")), placeholder)));
        EXPECT_FALSE(run(controller->clearOrderAssemblyDate(planned)));
        EXPECT_FALSE(run(controller->persistReservationForm(std::nullopt, QStringLiteral("2025-03-06"), {}, std::nullopt, std::nullopt,
                                                            AssemblyReservationType::DayBlock, {})));
    }
    EXPECT_TRUE(reservations.saved.empty());
    EXPECT_TRUE(reservations.deleted.empty());
    EXPECT_TRUE(orders.changes.empty());
    // In the clearing test further down, a call the order detail refuses still leaves its id in
    // this list. Empty here means that the order detail was not even asked.
    EXPECT_TRUE(cleared.empty());
}

// Covers the three writes that act on an existing reservation. The plan itself holds neither
// sample reservation, so these calls work from the argument alone.
TEST_F(AssemblyPlanReservationOpsTest, UpdatingDeletingAndMarkingDelivered)
{
    // Moves time on so that the update gets a stamp of its own; sortAt has to stay as it was,
    // since an update is not a reordering.
    clock->advance(std::chrono::minutes(5));
    const LocalDateTime now = LocalDateTime::now();
    const std::optional<AssemblyReservation> updated = run(controller->updateReservation(placeholder));
    ASSERT_TRUE(updated);
    EXPECT_EQ(updated->updatedAt(), now);
    EXPECT_EQ(updated->sortAt(), placeholder.sortAt());
    EXPECT_EQ(reservations.saved.back(), *updated);

    EXPECT_TRUE(run(controller->deleteReservation(QStringLiteral("r1"))));
    EXPECT_EQ(reservations.deleted, std::vector<QString>{QStringLiteral("r1")});

    // The sample starts out delivered, so false is a real change here and not a repeat of what was
    // already stored.
    EXPECT_TRUE(run(controller->setReservationDelivered(false, placeholder)));
    EXPECT_FALSE(reservations.saved.back().isDelivered());
    // A day block is never delivered.
    const size_t saves = reservations.saved.size();
    // The number of saves is taken just before this call, so the next check shows that the refusal
    // happened before any write, not only that false came back.
    EXPECT_FALSE(run(controller->setReservationDelivered(true, dayBlock)));
    EXPECT_EQ(reservations.saved.size(), saves);
    EXPECT_FALSE(controller->isSaving());
}

// Store errors are not turned into false: the exception passes through the coroutine, and codeOf
// reads its code. The saving flag has to be cleared on that path too, or the controller would look
// busy from then on.
TEST_F(AssemblyPlanReservationOpsTest, AFailedStoreReachesTheCallerWithTheSavingStateCleared)
{
    // Stays set for the whole test, so the three operations below all meet the same failing save.
    reservations.saveFailure = std::make_exception_ptr(CloudException::unavailable());
    EXPECT_EQ(codeOf(controller->createReservation(std::nullopt, QStringLiteral("2025-03-06"), {}, std::nullopt, std::nullopt,
                                                   AssemblyReservationType::DayBlock)),
              QStringLiteral("unavailable"));
    EXPECT_FALSE(controller->isSaving());
    EXPECT_EQ(codeOf(controller->setReservationOccupancy({QStringLiteral("2025-03-20")}, placeholder)), QStringLiteral("unavailable"));
    EXPECT_FALSE(controller->isSaving());

    // The order written, the reservation not: the link fails with the order on the days.
    const Order order = unscheduledOrder(QStringLiteral("o2"));
    // The order has to be in the store, as linking writes its days there before it gets to the
    // reservation.
    orders.store(order);
    EXPECT_EQ(codeOf(controller->linkOrderToReservation(order, placeholder)), QStringLiteral("unavailable"));
    EXPECT_FALSE(controller->isSaving());
    // Nothing takes the first write back when the second fails: o2 keeps both days although the
    // link was reported as failed. Swapping the two writes would leave the opposite half behind, a
    // reservation naming an order without days.
    EXPECT_EQ(OrderAssemblyOccupancy::dateKeys(*orders.storedOrder(QStringLiteral("o2"))),
              (QStringList{QStringLiteral("2025-03-10"), QStringLiteral("2025-03-11")}));
}

// Linking makes two writes, the days onto the order and the order id into the reservation, and
// afterwards both must name the same days.
TEST_F(AssemblyPlanReservationOpsTest, LinkingGivesTheOrderThePlaceholdersDaysAndHandsItTheEntry)
{
    const Order order = unscheduledOrder(QStringLiteral("o2"));
    orders.store(order);
    // Counts the signal and not the value: on and off make 2. If each of the two writes switched
    // the flag for itself, the count would be 4.
    int savingChanges = 0;
    QObject::connect(controller.get(), &AssemblyPlanController::isSavingChanged, [&] { ++savingChanges; });

    EXPECT_TRUE(run(controller->linkOrderToReservation(order, placeholder)));
    EXPECT_EQ(OrderAssemblyOccupancy::dateKeys(*orders.storedOrder(QStringLiteral("o2"))),
              (QStringList{QStringLiteral("2025-03-10"), QStringLiteral("2025-03-11")}));
    // Has to stop the test on a mismatch, because the next line takes a reference to the first
    // element.
    ASSERT_EQ(reservations.saved.size(), 1u);
    const AssemblyReservation &linked = reservations.saved[0];
    EXPECT_EQ(linked.orderId(), QStringLiteral("o2"));
    EXPECT_EQ(linked.customerName(), std::nullopt);
    EXPECT_EQ(linked.tankInfoText(), std::nullopt);
    // Unlike the customer and tank texts, the note survives the link.
    EXPECT_EQ(linked.note(), QStringLiteral("call first"));
    EXPECT_FALSE(linked.isDelivered());
    EXPECT_TRUE(linked.isPlaceholder());
    // Two separate helpers work out the days, one from the order's fields and one from the
    // reservation's. They have to agree, or the linked pair would cover different days.
    EXPECT_EQ(OrderAssemblyOccupancy::dateKeys(*orders.storedOrder(QStringLiteral("o2"))), ReservationAssemblyOccupancy::dateKeys(linked));
    // Busy once over both writes.
    EXPECT_EQ(savingChanges, 2);
    EXPECT_FALSE(controller->isSaving());

    // An order that is not approved is not linked, and the placeholder stays as it is.
    const Order pending = unscheduledOrder(QStringLiteral("o3"), OrderStatus::pendingApproval);
    orders.store(pending);
    EXPECT_FALSE(run(controller->linkOrderToReservation(pending, placeholder)));
    // Still the one save from the first link, so the refused order caused no write to the
    // reservation.
    EXPECT_EQ(reservations.saved.size(), 1u);
    EXPECT_FALSE(orders.storedOrder(QStringLiteral("o3"))->plannedAssemblyDate());
}

// The controller does not write the order itself here. It asks the order detail, which the fixture
// fakes with clearAnswer: an order means cleared, an empty value means refused.
TEST_F(AssemblyPlanReservationOpsTest, ClearingAnOrdersDateGoesThroughTheOrderDetailAndReplacesTheOrder)
{
    Order::Fields f = planned.fields();
    // The sort time goes together with the date, so the answer looks like an order that has left
    // the plan.
    f.plannedAssemblyDate.reset();
    f.assemblyPlanSortAt.reset();
    clearAnswer = Order(f);
    EXPECT_TRUE(run(controller->clearOrderAssemblyDate(planned)));
    EXPECT_EQ(cleared, std::vector<QString>{QStringLiteral("o1")});
    // The answered order takes the place of the old o1 in the controller's list straight away; o1
    // was the only entry of its day, so that day is empty as well.
    EXPECT_FALSE(controller->orders().front().plannedAssemblyDate());
    EXPECT_TRUE(dayIds(QStringLiteral("2025-03-04")).isEmpty());

    // Refused by the order detail: false, the plan unchanged.
    clearAnswer.reset();
    // This passes the old copy, which still carries its date. That is why the call gets past the
    // check for a missing date and reaches the order detail a second time.
    EXPECT_FALSE(run(controller->clearOrderAssemblyDate(planned)));
    // No planned date: nothing to clear.
    EXPECT_FALSE(run(controller->clearOrderAssemblyDate(unscheduledOrder(QStringLiteral("o2")))));
    // Two questions for three calls: the success and the refusal were asked, the order without a
    // date was turned away before that.
    EXPECT_EQ(cleared.size(), 2u);
    EXPECT_FALSE(controller->isSaving());
}

// One entry point serves three uses, chosen by the target: a selected order is put on the days, an
// existing reservation is edited, and an empty target creates a new reservation.
TEST_F(AssemblyPlanReservationOpsTest, TheFormAssignsAnOrderCreatesOrEditsAReservation)
{
    const Order order = unscheduledOrder(QStringLiteral("o2"));
    orders.store(order);
    // No type is passed along with a selected order and none is needed; the same gap is refused
    // further down when a reservation is created or edited.
    AssemblyPlanController::ReservationFormTarget assign;
    assign.selectedOrderId = QStringLiteral("o2");
    // One day: a move that appends it after the day's open entries.
    EXPECT_TRUE(run(controller->persistReservationForm(std::nullopt, QStringLiteral("2025-03-04"), {}, std::nullopt, std::nullopt,
                                                       std::nullopt, assign)));
    EXPECT_EQ(dayIds(QStringLiteral("2025-03-04")), (QStringList{QStringLiteral("o1"), QStringLiteral("o2")}));
    EXPECT_EQ(orders.changes.size(), 2u);
    // Three days: the days alone, the other entries keep their places.
    orders.changes.clear();
    const QStringList three = {QStringLiteral("2025-03-04"), QStringLiteral("2025-03-05"), QStringLiteral("2025-03-06")};
    EXPECT_TRUE(run(controller->persistReservationForm(std::nullopt, QStringLiteral("2025-03-04"), three, std::nullopt, std::nullopt,
                                                       std::nullopt, assign)));
    EXPECT_EQ(OrderAssemblyOccupancy::dateKeys(*orders.storedOrder(QStringLiteral("o2"))), three);
    ASSERT_EQ(orders.changes.size(), 1u);
    // An order nobody can find.
    assign.selectedOrderId = QStringLiteral("missing");
    EXPECT_FALSE(run(controller->persistReservationForm(std::nullopt, QStringLiteral("2025-03-04"), {}, std::nullopt, std::nullopt,
                                                        std::nullopt, assign)));

    // A new reservation needs a type.
    EXPECT_FALSE(run(controller->persistReservationForm(QStringLiteral("Ege Su"), QStringLiteral("2025-03-06"), {}, std::nullopt,
                                                        std::nullopt, std::nullopt, {})));
    // Still empty after all of the above: assigning an order writes orders only, and the create
    // without a type stopped before the store.
    EXPECT_TRUE(reservations.saved.empty());
    EXPECT_TRUE(run(controller->persistReservationForm(QStringLiteral("Ege Su"), QStringLiteral("2025-03-06"), {}, std::nullopt,
                                                       std::nullopt, AssemblyReservationType::Placeholder, {})));
    ASSERT_EQ(reservations.saved.size(), 1u);
    // No days were picked, so the form's day becomes the reservation's date.
    EXPECT_EQ(reservations.saved[0].reservationDate(), QStringLiteral("2025-03-06"));

    // Editing a linked placeholder with an empty customer field: no link, no customer name.
    AssemblyReservation::Fields f = placeholder.fields();
    // Gives the reservation a link to lose; without it the check for a missing order id would hold
    // from the start.
    f.orderId = QStringLiteral("o1");
    AssemblyPlanController::ReservationFormTarget edit;
    edit.existingReservation = AssemblyReservation(f);
    // A single picked day replaces both old days. 2025-03-17 becomes the anchor and the key list
    // is emptied, as the list is filled only when there is more than one day to hold.
    EXPECT_TRUE(run(controller->persistReservationForm(std::nullopt, placeholder.reservationDate(), {QStringLiteral("2025-03-17")},
                                                       QStringLiteral("new note"), QStringLiteral("4x2x2"), AssemblyReservationType::DayBlock,
                                                       edit)));
    ASSERT_EQ(reservations.saved.size(), 2u);
    const AssemblyReservation &edited = reservations.saved[1];
    EXPECT_EQ(edited.orderId(), std::nullopt);
    EXPECT_EQ(edited.customerName(), std::nullopt);
    EXPECT_EQ(edited.note(), QStringLiteral("new note"));
    EXPECT_EQ(edited.tankInfoText(), QStringLiteral("4x2x2"));
    EXPECT_TRUE(edited.isDayBlock());
    EXPECT_EQ(edited.reservationDate(), QStringLiteral("2025-03-17"));
    EXPECT_TRUE(edited.reservationDateKeys().isEmpty());
    // An edit keeps the identity and the sort time, though the day, the type and the texts have
    // all changed.
    EXPECT_EQ(edited.sortAt(), placeholder.sortAt());
    EXPECT_EQ(edited.id(), QStringLiteral("r1"));
    // The existing reservation's type is not used as a fallback, so an edit without a type is
    // refused as well.
    EXPECT_FALSE(run(controller->persistReservationForm(std::nullopt, placeholder.reservationDate(), {}, std::nullopt, std::nullopt,
                                                        std::nullopt, edit)));
    EXPECT_FALSE(controller->isSaving());
}

// The choices for the form are approved orders without a day, plus the order the reservation is
// already linked to, which has a day and would otherwise be missing from its own form.
TEST_F(AssemblyPlanReservationOpsTest, LinkableOrdersAreTheUnscheduledApprovedOnesWithTheLinkedOrderLast)
{
    // Only a1 and a2 pass the filter: p1 is pending, c1 is cancelled and o1 already has a day. o1
    // stands before a2 here, so finding it last in the result shows that it is added after the
    // filtering.
    orders.visibleOrders = {unscheduledOrder(QStringLiteral("a1")), unscheduledOrder(QStringLiteral("p1"), OrderStatus::pendingApproval),
                            unscheduledOrder(QStringLiteral("c1"), OrderStatus::cancelled), planned,
                            unscheduledOrder(QStringLiteral("a2"))};
    AssemblyReservation::Fields f = placeholder.fields();
    f.orderId = QStringLiteral("o1");
    const AssemblyReservation linked(f);

    EXPECT_EQ(reservationOpsIds(run(controller->loadLinkableOrders(linked))),
              (QStringList{QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("o1")}));
    EXPECT_EQ(reservationOpsIds(run(controller->loadLinkableOrders(std::nullopt))), (QStringList{QStringLiteral("a1"), QStringLiteral("a2")}));
    // The loaded a1 and a2 are handed to the caller and do not turn up in the controller's own
    // list.
    EXPECT_TRUE(controller->linkableOrders().empty());

    // A failed read offers what the plan holds; a reader without a plan role reads nothing.
    orders.readFailure = std::make_exception_ptr(CloudException::unavailable());
    EXPECT_EQ(reservationOpsIds(run(controller->loadLinkableOrders(linked))), QStringList{QStringLiteral("o1")});
    // Taken away again so that the shorter list in the next check comes from the missing role and
    // not from the failed read.
    orders.readFailure = nullptr;
    user = viewer;
    EXPECT_EQ(reservationOpsIds(run(controller->loadLinkableOrders(linked))), QStringList{QStringLiteral("o1")});

    // The linked order is not added twice.
    EXPECT_EQ(reservationOpsIds(controller->reservationFormOrdersFrom(linked, {planned})), QStringList{QStringLiteral("o1")});
    // Without a reservation there is no linked order to add, so an empty input stays empty.
    EXPECT_TRUE(controller->reservationFormOrdersFrom(std::nullopt, {}).empty());
}

// orderById looks only at the orders the plan holds and answers at once; resolveOrderById is the
// asynchronous way that also asks the store.
TEST_F(AssemblyPlanReservationOpsTest, OrdersAreFoundInThePlanElseInTheStoreForTheViewer)
{
    EXPECT_EQ(controller->orderById(QStringLiteral("o1"))->id(), QStringLiteral("o1"));
    EXPECT_FALSE(controller->orderById(std::nullopt));
    // The same lookup is empty for an id the plan does not hold, so callers have to test the
    // result before using it.
    EXPECT_FALSE(controller->orderById(QStringLiteral("o2")));
    // Stored after the watch began and not reported to the plan, so finding o2 next has to come
    // from the store.
    orders.store(unscheduledOrder(QStringLiteral("o2")));
    EXPECT_EQ(run(controller->resolveOrderById(QStringLiteral("o2")))->id(), QStringLiteral("o2"));
    EXPECT_FALSE(run(controller->resolveOrderById(QStringLiteral("o9"))));
}
