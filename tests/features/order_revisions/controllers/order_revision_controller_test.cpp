/*
 * Runs the revision workflow of an order from request to attached offer, then to approval,
 * rejection or cancellation, against an in-memory store. Revisions of sibling orders can form a
 * group, and a step taken on one member must reach all of them or none. Tests seed orders,
 * revisions and offers, build a controller for one order and a user, run a step and read the store
 * back. The helpers supply valid defaults, so each test spells out only what matters to it.
 * Refusals come back as an empty result, while broken preconditions during a write arrive as
 * exceptions.
 */
#include "features/order_revisions/controllers/order_revision_controller.h"

#include "features/offers/services/revision_offer_attachment.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/errors/state_error.h"
#include "support/coded_outcome.h"
#include "support/coroutines.h"
#include "support/offer_record_samples.h"
#include "support/order_revision_workflow_fakes.h"
#include "support/order_store_samples.h"

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

using test::FakeRevisionWorkflowStore;

// Expected in every timestamp the controller writes. It is later than the request time in
// controllerRevision, so a freshly written time cannot be confused with a seeded one.
const LocalDateTime kControllerNow(2025, 6, 2, 10, 30);

// Starts from a member with a fixed id and adds only the rights given, so each test names the
// right it depends on.
AppUser controllerUser(const AppUserChanges &rights)
{
    return AppUser(QStringLiteral("u-actor"), QStringLiteral("Actor"), QStringLiteral("actor@example.com")).copyWith(rights);
}

AppUser controllerManager() { return controllerUser({.isManager = true}); }

// An approved order that is one unit of an offer for three. The work order number follows the
// unit: unit 2 gets 3002. The edit runs after the defaults and can override them.
Order controllerOrder(const QString &id, int unit = 1, std::function<void(Order::Fields &)> edit = {})
{
    return test::storeSampleOrder(id, [&](Order::Fields &f) {
        f.status = OrderStatus::approved;
        f.workOrderNumber = 3000 + unit;
        f.sourceOfferQuantity = 3;
        f.sourceOfferUnitIndex = unit;
        // Stages without production runs, as on an order that has not been revised. Approval later
        // has to keep this list as run 0.
        f.productionStageSnapshot = {QStringLiteral("Cutting")};
        if (edit)
            edit(f);
    });
}

// Belongs to no group unless the edit sets one. Group members need both the shared group id and
// the complete list of order ids.
OrderRevision controllerRevision(const QString &id, const QString &orderId, int number, OrderRevisionStatus status,
                             std::function<void(OrderRevision::Fields &)> edit = {})
{
    OrderRevision::Fields f;
    f.id = id;
    f.orderId = orderId;
    f.revisionNumber = number;
    f.status = status;
    f.requestedAt = LocalDateTime(2025, 5, 1, 9, 0);
    if (edit)
        edit(f);
    return OrderRevision(std::move(f));
}

Offer controllerOffer(const QString &id, std::function<void(Offer::Fields &)> edit = {})
{
    Offer::Fields f = test::sampleOffer(id).fields();
    f.isRevision = true;
    // A value that the tests follow into the order: after an approval the order must carry 6, and
    // the revert test gives its baseline offer 4 to tell the two apart.
    f.aFull = 6;
    f.volume = 30.0;
    f.quantity = 3;
    // Gives the attach test a grant to look for on the base offer as well.
    f.visibleToUserIds = {QStringLiteral("u-granted")};
    if (edit)
        edit(f);
    return Offer(std::move(f));
}

class OrderRevisionControllerTest : public ::testing::Test {
protected:
    // Takes the order as it is in the store at that moment. The callback receives the orders that
    // the controller reports as changed.
    OrderRevisionController controllerFor(const Order &order, const std::optional<AppUser> &user,
                                          OrderRevisionController::OrderUpdated onUpdated = {})
    {
        return OrderRevisionController(order, std::move(onUpdated), test::fakeWorkflowServices(store, user, baselines));
    }

    // Three orders of one offer with one pending group awaiting approval of "R-1".
    void seedAwaitingGroup()
    {
        for (int unit = 1; unit <= 3; ++unit)
            store.put(controllerOrder(QStringLiteral("o-%1").arg(unit), unit));
        for (int unit = 1; unit <= 3; ++unit) {
            // Each order has its own revision record with number 1. What binds them is the shared
            // group id, the same list of orders and the one offer R-1, so r-2 can be found from
            // r-1.
            store.put(controllerRevision(QStringLiteral("r-%1").arg(unit), QStringLiteral("o-%1").arg(unit), 1,
                                     OrderRevisionStatus::pendingCustomerApproval, [](OrderRevision::Fields &f) {
                                         f.revisionGroupId = QStringLiteral("g-1");
                                         f.groupedOrderIds = {QStringLiteral("o-1"), QStringLiteral("o-2"), QStringLiteral("o-3")};
                                         f.revisionOfferId = QStringLiteral("R-1");
                                         f.revisionOfferNumber = QStringLiteral("R-1");
                                     }));
        }
        store.put(controllerOffer(QStringLiteral("R-1")));
    }

    FakeRevisionWorkflowStore store;
    // Maps an order id to the id of the offer that was in force before its active revision. Tests
    // fill it before they build the controller; an order without an entry has no offer to go back
    // to.
    QHash<QString, QString> baselines;
};

// Requests.

struct ControllerRequestCase {
    const char *name;
    QStringList siblings;
    // Orders that already have a pending revision.
    QStringList pending;
    // False means the whole request is refused, including siblings that would have been fine
    // alone.
    bool created;
    // The expected members with the order itself first. Empty when the order stays alone.
    QStringList grouped;
};

class OrderRevisionControllerRequests : public OrderRevisionControllerTest, public ::testing::WithParamInterface<ControllerRequestCase> {};

TEST_P(OrderRevisionControllerRequests, GroupsTheOrderWithItsAcceptedSiblings)
{
    const ControllerRequestCase &c = GetParam();
    // All three orders exist in each case, so an order left out of the request can be seen to stay
    // out of the group.
    for (int unit = 1; unit <= 3; ++unit)
        store.put(controllerOrder(QStringLiteral("o-%1").arg(unit), unit));
    // Stored under another id but with the status pendingOffer, which is what blocks a new
    // request.
    for (const QString &orderId : c.pending)
        store.put(controllerRevision(QStringLiteral("old-") + orderId, orderId, 1, OrderRevisionStatus::pendingOffer));
    QList<Order> siblings;
    for (const QString &id : c.siblings)
        siblings.append(*store.orderOf(id));
    // Counted after the old revisions are in place, so the difference is what the request itself
    // wrote.
    const int before = store.revisions.size();
    // The right to enter production stages is enough to request a revision, though not to approve
    // one.
    OrderRevisionController controller = controllerFor(*store.orderOf(QStringLiteral("o-1")), controllerUser({.enterProductionStages = true}));
    const std::optional<OrderRevision> created = test::run(controller.submitRevisionRequest(siblings, OrderRevisionRequestedConfiguration{}));
    ASSERT_EQ(created.has_value(), c.created);
    if (!c.created) {
        EXPECT_EQ(store.revisions.size(), before) << "a refused request wrote a revision";
        return;
    }
    EXPECT_EQ(created->orderId(), QStringLiteral("o-1"));
    EXPECT_EQ(created->groupedOrderIds(), c.grouped);
    // An order on its own has no member list, so the checks below fall back to that one order.
    const QStringList orderIds = c.grouped.isEmpty() ? QStringList{QStringLiteral("o-1")} : c.grouped;
    EXPECT_EQ(store.revisions.size(), before + orderIds.size());
    for (const QString &orderId : orderIds) {
        const std::optional<OrderRevision> revision = store.pendingOf(orderId);
        ASSERT_TRUE(revision) << qPrintable(orderId);
        EXPECT_EQ(revision->revisionNumber(), 1);
        EXPECT_EQ(revision->status(), OrderRevisionStatus::pendingOffer);
        EXPECT_EQ(revision->requestedByUserId(), QStringLiteral("u-actor"));
        EXPECT_EQ(revision->requestedAt(), kControllerNow);
        // Comes from the empty configuration passed in, whose reason ends up as assemblySpace.
        EXPECT_EQ(revision->reason(), OrderRevisionReason::assemblySpace);
        EXPECT_EQ(revision->revisionGroupId().has_value(), !c.grouped.isEmpty());
        // Either all members share the id of the returned revision, or, for an order on its own,
        // both sides are empty.
        EXPECT_EQ(revision->revisionGroupId(), created->revisionGroupId());
    }
}

// The name of each case becomes part of the test name, so gtest needs it to be unique and without
// spaces. The third case passes o-1 as its own sibling and must still list it only once.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderRevisionControllerRequests,
    ::testing::Values(ControllerRequestCase{"Alone", {}, {}, true, {}},
                      ControllerRequestCase{"GroupOfThree",
                                  {QStringLiteral("o-2"), QStringLiteral("o-3")},
                                  {},
                                  true,
                                  {QStringLiteral("o-1"), QStringLiteral("o-2"), QStringLiteral("o-3")}},
                      ControllerRequestCase{"SiblingListHoldingTheOrder",
                                  {QStringLiteral("o-1"), QStringLiteral("o-2")},
                                  {},
                                  true,
                                  {QStringLiteral("o-1"), QStringLiteral("o-2")}},
                      ControllerRequestCase{"SiblingWithPendingRevisionRefusesAll", {QStringLiteral("o-2")}, {QStringLiteral("o-2")}, false, {}},
                      ControllerRequestCase{"OrderWithPendingRevision", {}, {QStringLiteral("o-1")}, false, {}}),
    [](const ::testing::TestParamInfo<ControllerRequestCase> &info) { return std::string(info.param.name); });

TEST_F(OrderRevisionControllerTest, RequestNumbersAfterEveryStoredRevisionAlsoOnesThatDoNotRead)
{
    store.put(controllerOrder(QStringLiteral("o-1")));
    store.put(controllerRevision(QStringLiteral("old-1"), QStringLiteral("o-1"), 1, OrderRevisionStatus::rejected));
    store.put(controllerRevision(QStringLiteral("old-2"), QStringLiteral("o-1"), 2, OrderRevisionStatus::cancelled));
    // Stands for a stored revision whose number is known although the rest cannot be read.
    // Counting only the readable ones would give 3, and taking 4 would collide with it. The next
    // number is the highest plus one: 5.
    store.unreadableNumbers.insert(QStringLiteral("o-1"), 4);
    OrderRevisionController controller = controllerFor(*store.orderOf(QStringLiteral("o-1")), controllerManager());
    const std::optional<OrderRevision> created = test::run(controller.submitRevisionRequest({}, OrderRevisionRequestedConfiguration{}));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->revisionNumber(), 5);
}

TEST_F(OrderRevisionControllerTest, RequestByAMemberWithoutTheRightWritesNothing)
{
    store.put(controllerOrder(QStringLiteral("o-1")));
    // createQuotes alone does not allow a request.
    OrderRevisionController controller = controllerFor(*store.orderOf(QStringLiteral("o-1")), controllerUser({.createQuotes = true}));
    EXPECT_FALSE(test::run(controller.submitRevisionRequest({}, OrderRevisionRequestedConfiguration{})));
    // Still zero, so the refusal came before the store was asked to run anything.
    EXPECT_EQ(store.runs, 0);
}

// Attaching the revision offer.

struct ControllerAttachCostCase {
    // cost is what the user entered and ends up on every revision. offerCost is what the customer
    // sees on the offer, which stays 0 when the manufacturer pays: 500 entered, 0 shown.
    const char *name;
    OrderRevisionOperationalCostBearer bearer;
    double cost;
    // What the decorated offer carries.
    double offerCost;
};

class OrderRevisionControllerAttachCosts : public OrderRevisionControllerTest, public ::testing::WithParamInterface<ControllerAttachCostCase> {};

TEST_P(OrderRevisionControllerAttachCosts, OnlyACustomerBorneCostReachesTheOfferWhileEveryMemberCarriesIt)
{
    const ControllerAttachCostCase &c = GetParam();
    for (int unit = 1; unit <= 2; ++unit) {
        store.put(controllerOrder(QStringLiteral("o-%1").arg(unit), unit));
        // Both members wait for their offer, the only state seeded here from which an offer is
        // attached.
        store.put(controllerRevision(QStringLiteral("r-%1").arg(unit), QStringLiteral("o-%1").arg(unit), 1, OrderRevisionStatus::pendingOffer,
                                 [](OrderRevision::Fields &f) {
                                     f.revisionGroupId = QStringLiteral("g-1");
                                     f.groupedOrderIds = {QStringLiteral("o-1"), QStringLiteral("o-2")};
                                 }));
    }
    // Carries the data entered for the offer through two steps: decorateDraft copies the part that
    // belongs on the offer, and attachRevisionOffer writes the rest to the revisions. Both need
    // the same context, or offer and revisions would disagree.
    RevisionOfferContext context;
    context.order = *store.orderOf(QStringLiteral("o-1"));
    context.baseOffer = test::sampleOffer(QStringLiteral("18F2A3C4B10"));
    context.revision = store.revisions.value(QStringLiteral("r-1"));
    context.reason = OrderRevisionReason::siteConstraint;
    context.reasonNote = QStringLiteral("Narrow gate");
    context.operationalCostBearer = c.bearer;
    context.operationalCostInclVat = c.cost;
    const Offer decorated = RevisionOfferAttachment().decorateDraft(controllerOffer(QStringLiteral("draft")), context);
    EXPECT_EQ(decorated.revisionOperationalCostInclVat(), c.offerCost);
    // The revisions will refer to this offer by id, so it is in the store before the attach.
    store.put(decorated);

    OrderRevisionController controller = controllerFor(context.order, controllerManager());
    const std::optional<OrderRevision> attached = test::run(controller.attachRevisionOffer(context.revision, decorated, context));
    // Only r-1 is passed in. That r-2 changes too shows that the group is followed.
    ASSERT_TRUE(attached);
    for (const QString &id : {QStringLiteral("r-1"), QStringLiteral("r-2")}) {
        const OrderRevision member = store.revisions.value(id);
        EXPECT_EQ(member.status(), OrderRevisionStatus::pendingCustomerApproval);
        EXPECT_EQ(member.revisionOfferId(), decorated.id());
        EXPECT_EQ(member.revisionOfferNumber(), decorated.offerNumber());
        EXPECT_EQ(member.reason(), OrderRevisionReason::siteConstraint);
        EXPECT_EQ(member.reasonNote(), QStringLiteral("Narrow gate"));
        EXPECT_EQ(member.operationalCostBearer(), c.bearer);
        // Each member carries the full amount. With 1200 entered, r-1 and r-2 both hold 1200, not
        // 600 each, so adding up the members would count the cost twice.
        EXPECT_EQ(member.operationalCostInclVat(), c.cost);
        EXPECT_EQ(member.offerCreatedAt(), kControllerNow);
        EXPECT_EQ(member.offerCreatedByUserId(), QStringLiteral("u-actor"));
    }
    // The chain of each order shares the revision offer's grants.
    EXPECT_EQ(store.offerGrants.value(decorated.id()), decorated.visibleToUserIds());
    EXPECT_EQ(store.offerGrants.value(QStringLiteral("18F2A3C4B10")), decorated.visibleToUserIds());
}

INSTANTIATE_TEST_SUITE_P(Cases, OrderRevisionControllerAttachCosts,
                         ::testing::Values(ControllerAttachCostCase{"Customer", OrderRevisionOperationalCostBearer::customer, 1200.0, 1200.0},
                                           ControllerAttachCostCase{"CustomerWithoutCost", OrderRevisionOperationalCostBearer::customer, 0.0, 0.0},
                                           ControllerAttachCostCase{"Manufacturer", OrderRevisionOperationalCostBearer::manufacturer, 500.0, 0.0}),
                         [](const ::testing::TestParamInfo<ControllerAttachCostCase> &info) { return std::string(info.param.name); });

TEST_F(OrderRevisionControllerTest, AttachRefusesANoteLongerThanTheLimit)
{
    store.put(controllerOrder(QStringLiteral("o-1")));
    store.put(controllerRevision(QStringLiteral("r-1"), QStringLiteral("o-1"), 1, OrderRevisionStatus::pendingOffer));
    store.put(controllerOffer(QStringLiteral("R-1")));
    RevisionOfferContext context;
    context.order = *store.orderOf(QStringLiteral("o-1"));
    context.revision = store.revisions.value(QStringLiteral("r-1"));
    // One character past the limit, the shortest note that must be refused.
    context.reasonNote = QString(OrderRevisionController::kMaxTextLength + 1, QLatin1Char('x'));
    OrderRevisionController controller = controllerFor(context.order, controllerManager());
    EXPECT_FALSE(test::run(controller.attachRevisionOffer(context.revision, store.offers.value(QStringLiteral("R-1")), context)));
    // The refusal must leave the revision waiting for an offer, so that the user can shorten the
    // note and attach again.
    EXPECT_EQ(store.revisions.value(QStringLiteral("r-1")).status(), OrderRevisionStatus::pendingOffer);
}

// Approval.

TEST_F(OrderRevisionControllerTest, ApprovalChangesEveryMemberOrderWithItsOwnRecord)
{
    // r-1 to r-3 await the customer's approval of R-1, so approving r-1 has to change three
    // orders.
    seedAwaitingGroup();
    std::vector<Order> updated;
    OrderRevisionController controller =
        controllerFor(*store.orderOf(QStringLiteral("o-1")), controllerUser({.approveOrders = true}),
                      [&](const Order &order) { updated.push_back(order); });
    const std::optional<Order> changed = test::run(controller.approveRevision(store.revisions.value(QStringLiteral("r-1"))));
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->id(), QStringLiteral("o-1"));
    // The callback fires once, for the order the controller was built with, although three orders
    // changed. Callers that show the siblings must read them again.
    ASSERT_EQ(updated.size(), 1u);
    EXPECT_EQ(updated[0].activeRevisionNumber(), 1);
    for (int unit = 1; unit <= 3; ++unit) {
        const QString orderId = QStringLiteral("o-%1").arg(unit);
        const Order order = *store.orderOf(orderId);
        EXPECT_EQ(order.activeRevisionNumber(), 1);
        EXPECT_EQ(order.activeSourceOfferId(), QStringLiteral("R-1"));
        // The order takes over the values of the revision offer, not only its id.
        EXPECT_EQ(order.fields().aFull, 6);
        const OrderRevision revision = store.revisions.value(QStringLiteral("r-%1").arg(unit));
        EXPECT_EQ(revision.status(), OrderRevisionStatus::approved);
        EXPECT_EQ(revision.customerApprovedAt(), kControllerNow);
        EXPECT_EQ(revision.customerApprovedByUserId(), QStringLiteral("u-actor"));
        // Each order gets its own financial record under its id and the revision number, such as
        // o-2_rev_1, so a later revision does not overwrite it.
        ASSERT_TRUE(store.financialRecords.contains(orderId + QStringLiteral("_rev_1")));
        const FinancialRecord record = store.financialRecords.value(orderId + QStringLiteral("_rev_1"));
        EXPECT_EQ(record.orderRevisionId(), revision.id());
        EXPECT_EQ(record.revisionNumber(), 1);
        EXPECT_EQ(record.sourceOfferId(), QStringLiteral("R-1"));
    }
}

// Before its first revision the order holds only a stage list and no runs. Approval must turn that
// list into run 0 before it adds run 1, or the earlier production would be lost and a later
// cancellation would have nothing to return to.
TEST_F(OrderRevisionControllerTest, ApprovalOfAnOrderWithoutRunsKeepsItsOlderRunAndStartsRunOne)
{
    store.put(controllerOrder(QStringLiteral("o-7")));
    store.put(controllerRevision(QStringLiteral("r-7"), QStringLiteral("o-7"), 1, OrderRevisionStatus::pendingCustomerApproval,
                             [](OrderRevision::Fields &f) { f.revisionOfferId = QStringLiteral("R-7"); }));
    store.put(controllerOffer(QStringLiteral("R-7")));
    // Shows that createOrders is enough to approve, next to approveOrders in the test before.
    OrderRevisionController controller = controllerFor(*store.orderOf(QStringLiteral("o-7")), controllerUser({.createOrders = true}));
    const std::optional<Order> changed = test::run(controller.approveRevision(store.revisions.value(QStringLiteral("r-7"))));
    ASSERT_TRUE(changed);
    ASSERT_EQ(changed->productionRuns().size(), 2u);
    EXPECT_EQ(changed->productionRuns()[0].revisionNumber(), 0);
    EXPECT_EQ(changed->productionRuns()[0].stageSnapshot(), QStringList{QStringLiteral("Cutting")});
    EXPECT_EQ(changed->productionRuns()[1].revisionNumber(), 1);
    // Run 1 has its own stages, here one more than before, and does not change those of run 0.
    EXPECT_EQ(changed->productionRuns()[1].stageSnapshot(), (QStringList{QStringLiteral("Cutting"), QStringLiteral("Welding")}));
    EXPECT_EQ(changed->productionRuns()[1].startedAt(), kControllerNow);
    // Points to the new run by revision number, not by its position in the list.
    EXPECT_EQ(changed->activeProductionRevisionNumber(), 1);
    EXPECT_TRUE(store.financialRecords.contains(QStringLiteral("o-7_rev_1")));
}

struct ControllerApprovalRefusalCase {
    const char *name;
    // Alters the store after the caller has read its revision, as another user might do.
    std::function<void(FakeRevisionWorkflowStore &)> change;
    AppUserChanges rights;
};

class OrderRevisionControllerApprovalRefusals : public OrderRevisionControllerTest,
                                                public ::testing::WithParamInterface<ControllerApprovalRefusalCase> {};

TEST_P(OrderRevisionControllerApprovalRefusals, WritesNothing)
{
    seedAwaitingGroup();
    // Read before the change, so the controller is handed an outdated copy that still says
    // pending. It must go by what the store holds now.
    const OrderRevision given = store.revisions.value(QStringLiteral("r-1"));
    GetParam().change(store);
    // A copy of the whole table, so a write to any member of the group shows up, not only one to
    // r-1.
    const auto revisionsBefore = store.revisions;
    OrderRevisionController controller = controllerFor(*store.orderOf(QStringLiteral("o-1")), controllerUser(GetParam().rights));
    EXPECT_FALSE(test::run(controller.approveRevision(given)));
    EXPECT_EQ(store.revisions, revisionsBefore);
    EXPECT_TRUE(store.financialRecords.isEmpty());
    EXPECT_EQ(store.orderOf(QStringLiteral("o-1"))->activeRevisionNumber(), 0);
}

// The first two cases use a manager, so the refusal can only come from the changed store. The last
// leaves the store alone, so it can only come from the missing right.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderRevisionControllerApprovalRefusals,
    ::testing::Values(ControllerApprovalRefusalCase{"OfferDeleted", [](FakeRevisionWorkflowStore &s) { s.offers.remove(QStringLiteral("R-1")); },
                                          {.isManager = true}},
                      ControllerApprovalRefusalCase{"ApprovedMeanwhile",
                                          [](FakeRevisionWorkflowStore &s) {
                                              // Only r-1 is approved and the other two stay
                                              // pending, so a single member that has moved on is
                                              // enough to stop the whole group.
                                              s.put(s.revisions.value(QStringLiteral("r-1")).copyWith({.status = OrderRevisionStatus::approved}));
                                          },
                                          {.isManager = true}},
                      ControllerApprovalRefusalCase{"StagesOnlyMember", [](FakeRevisionWorkflowStore &) {}, {.enterProductionStages = true}}),
    [](const ::testing::TestParamInfo<ControllerApprovalRefusalCase> &info) { return std::string(info.param.name); });

TEST_F(OrderRevisionControllerTest, ApprovalOfMoreOrdersThanOneCommitHoldsFailsWhole)
{
    QStringList orderIds;
    // Approval writes an order, a revision and a financial record for each member, so 167 orders
    // make at least 501 writes, more than one commit takes. With 166 these three would come to
    // 498.
    for (int unit = 1; unit <= 167; ++unit)
        orderIds.append(QStringLiteral("o-%1").arg(unit));
    for (int unit = 1; unit <= 167; ++unit) {
        store.put(controllerOrder(orderIds[unit - 1], unit));
        store.put(controllerRevision(QStringLiteral("r-%1").arg(unit), orderIds[unit - 1], 1, OrderRevisionStatus::pendingCustomerApproval,
                                 [&](OrderRevision::Fields &f) {
                                     f.revisionGroupId = QStringLiteral("g-big");
                                     f.groupedOrderIds = orderIds;
                                     f.revisionOfferId = QStringLiteral("R-1");
                                 }));
    }
    store.put(controllerOffer(QStringLiteral("R-1")));
    OrderRevisionController controller = controllerFor(*store.orderOf(QStringLiteral("o-1")), controllerManager());
    // Splitting the writes over several commits would avoid the error but could leave a group half
    // approved, so the step has to fail as a whole.
    EXPECT_EQ(test::codeOf(controller.approveRevision(store.revisions.value(QStringLiteral("r-1")))), QStringLiteral("invalid-argument"));
    EXPECT_TRUE(store.financialRecords.isEmpty());
    EXPECT_EQ(store.revisions.value(QStringLiteral("r-1")).status(), OrderRevisionStatus::pendingCustomerApproval);
}

// Rejection.

struct ControllerRejectCase {
    const char *name;
    QString text;
    // Empty means the text is refused and nothing is stored.
    std::optional<QString> stored;
};

class OrderRevisionControllerRejections : public OrderRevisionControllerTest, public ::testing::WithParamInterface<ControllerRejectCase> {};

// One table covers success and refusal: the expected text decides which status the members must
// have and whether a result comes back.
TEST_P(OrderRevisionControllerRejections, StoresTheTrimmedTextOnEveryMember)
{
    const ControllerRejectCase &c = GetParam();
    seedAwaitingGroup();
    OrderRevisionController controller = controllerFor(*store.orderOf(QStringLiteral("o-1")), controllerManager());
    const std::optional<OrderRevision> rejected = test::run(controller.rejectRevision(c.text, store.revisions.value(QStringLiteral("r-1"))));
    ASSERT_EQ(rejected.has_value(), c.stored.has_value());
    for (int unit = 1; unit <= 3; ++unit) {
        const OrderRevision member = store.revisions.value(QStringLiteral("r-%1").arg(unit));
        EXPECT_EQ(member.status(), c.stored ? OrderRevisionStatus::rejected : OrderRevisionStatus::pendingCustomerApproval);
        // Compares two optionals, so after a refusal the reason must be absent, not an empty
        // string.
        EXPECT_EQ(member.rejectionReason(), c.stored);
        // The offer stays.
        EXPECT_EQ(member.revisionOfferId(), QStringLiteral("R-1"));
    }
    EXPECT_TRUE(store.offers.contains(QStringLiteral("R-1")));
}

// The first text loses its spaces and line break. The second is blank after trimming, so a
// rejection needs a real reason. The third is over the length limit.
INSTANTIATE_TEST_SUITE_P(Cases, OrderRevisionControllerRejections,
                         ::testing::Values(ControllerRejectCase{"Trimmed", QStringLiteral("  Too expensive \n"), QStringLiteral("Too expensive")},
                                           ControllerRejectCase{"Blank", QStringLiteral(" \t "), std::nullopt},
                                           ControllerRejectCase{"TooLong", QString(10000, QLatin1Char('x')), std::nullopt}),
                         [](const ::testing::TestParamInfo<ControllerRejectCase> &info) { return std::string(info.param.name); });

// Cancellation.

TEST_F(OrderRevisionControllerTest, CancellingAPendingGroupDeletesItsOfferAndLeavesTheOrders)
{
    seedAwaitingGroup();
    // Kept to compare every field afterwards, since cancelling a revision that was not approved
    // must leave the order untouched.
    const Order before = *store.orderOf(QStringLiteral("o-1"));
    OrderRevisionController controller = controllerFor(before, controllerManager());
    const std::optional<OrderRevisionCancelResult> result = test::run(controller.cancelRevision(store.revisions.value(QStringLiteral("r-1"))));
    ASSERT_TRUE(result);
    // No order in the result means that none changed. Cancelling an approved revision does give
    // one.
    EXPECT_FALSE(result->order);
    EXPECT_EQ(result->revision.status(), OrderRevisionStatus::cancelled);
    // Listed once although three revisions referred to it: the group shares a single offer.
    EXPECT_EQ(store.deletedOfferIds, QStringList{QStringLiteral("R-1")});
    for (int unit = 1; unit <= 3; ++unit) {
        const OrderRevision member = store.revisions.value(QStringLiteral("r-%1").arg(unit));
        EXPECT_EQ(member.status(), OrderRevisionStatus::cancelled);
        // The offer is gone, so the link and the costs that came with it must go as well, or the
        // cancelled revision would point to nothing.
        EXPECT_FALSE(member.revisionOfferId());
        EXPECT_FALSE(member.revisionOfferNumber());
        EXPECT_FALSE(member.operationalCostBearer());
        EXPECT_EQ(member.operationalCostInclVat(), 0);
    }
    EXPECT_EQ(store.orderOf(QStringLiteral("o-1"))->fields(), before.fields());
}

struct ControllerRevertCase {
    const char *name;
    int number;
    QString baselineId;
    // The offer id the order falls back to. Empty for the first revision, because an order at
    // revision 0 uses its original offer and has no separate active one.
    std::optional<QString> activeAfter;
};

class OrderRevisionControllerReverts : public OrderRevisionControllerTest, public ::testing::WithParamInterface<ControllerRevertCase> {};

TEST_P(OrderRevisionControllerReverts, CancellingTheActiveRevisionRestoresTheRunAndOfferBefore)
{
    const ControllerRevertCase &c = GetParam();
    // The run before the cancelled one: for revision 2 it has number 1, for revision 1 it is run
    // 0. Its stages differ from the current ones, so the restored list shows which run was used.
    OrderProductionPipelineRun::Fields previous;
    previous.revisionNumber = c.number - 1;
    previous.stageSnapshot = {QStringLiteral("Before")};
    OrderProductionPipelineRun::Fields current;
    current.revisionNumber = c.number;
    current.stageSnapshot = {QStringLiteral("Now")};
    // Puts the order into the state an approval leaves behind: revision number, run number and
    // active offer all point to the revision about to be cancelled.
    store.put(controllerOrder(QStringLiteral("o-1"), 1, [&](Order::Fields &f) {
        f.activeRevisionNumber = c.number;
        f.activeProductionRevisionNumber = c.number;
        f.activeSourceOfferId = QStringLiteral("R-%1").arg(c.number);
        f.productionRuns = {OrderProductionPipelineRun(previous), OrderProductionPipelineRun(current)};
    }));
    store.put(controllerRevision(QStringLiteral("r-1"), QStringLiteral("o-1"), c.number, OrderRevisionStatus::approved,
                             [&](OrderRevision::Fields &f) { f.revisionOfferId = QStringLiteral("R-%1").arg(c.number); }));
    store.put(controllerOffer(QStringLiteral("R-%1").arg(c.number)));
    // Only this offer has aFull 4, so finding 4 on the order later proves that its values were
    // read back from the baseline offer.
    store.put(controllerOffer(c.baselineId, [](Offer::Fields &f) { f.aFull = 4; }));
    store.financialRecords.insert(QStringLiteral("o-1_rev_%1").arg(c.number), FinancialRecord());
    // Without this entry the cancellation would be refused, as the revision is already in force.
    baselines.insert(QStringLiteral("o-1"), c.baselineId);

    std::vector<Order> updated;
    OrderRevisionController controller =
        controllerFor(*store.orderOf(QStringLiteral("o-1")), controllerManager(), [&](const Order &order) { updated.push_back(order); });
    const std::optional<OrderRevisionCancelResult> result = test::run(controller.cancelRevision(store.revisions.value(QStringLiteral("r-1"))));
    ASSERT_TRUE(result);
    ASSERT_TRUE(result->order);
    EXPECT_EQ(result->order->activeRevisionNumber(), c.number - 1);
    EXPECT_EQ(result->order->activeSourceOfferId(), c.activeAfter);
    EXPECT_EQ(result->order->productionStageSnapshot(), QStringList{QStringLiteral("Before")});
    EXPECT_EQ(result->order->fields().aFull, 4);
    // The returned order and the stored one must be the same, since the caller goes on with the
    // returned one.
    EXPECT_EQ(store.orderOf(QStringLiteral("o-1"))->fields(), result->order->fields());
    // A revert changes the order, so the callback fires, again once.
    ASSERT_EQ(updated.size(), 1u);
    EXPECT_EQ(store.revisions.value(QStringLiteral("r-1")).status(), OrderRevisionStatus::cancelled);
    // The approval's record stays.
    EXPECT_TRUE(store.financialRecords.contains(QStringLiteral("o-1_rev_%1").arg(c.number)));
}

// The first case returns to the original offer and revision 0, the second to the offer of revision
// 1. Cancelling goes back exactly one step.
INSTANTIATE_TEST_SUITE_P(Cases, OrderRevisionControllerReverts,
                         ::testing::Values(ControllerRevertCase{"RevisionOne", 1, QStringLiteral("18F2A3C4B10"), std::nullopt},
                                           ControllerRevertCase{"RevisionTwo", 2, QStringLiteral("R-1"), QStringLiteral("R-1")}),
                         [](const ::testing::TestParamInfo<ControllerRevertCase> &info) { return std::string(info.param.name); });

TEST_F(OrderRevisionControllerTest, RevertOfAMemberThatIsNoLongerActiveFailsWithItsNumbers)
{
    const QStringList group = {QStringLiteral("o-1"), QStringLiteral("o-2")};
    store.put(controllerOrder(QStringLiteral("o-1"), 1, [](Order::Fields &f) { f.activeRevisionNumber = 2; }));
    // o-2 has moved on to revision 3, while o-1 is still at 2 and could be reverted alone. The
    // group must fail because of the second member.
    store.put(controllerOrder(QStringLiteral("o-2"), 2, [](Order::Fields &f) { f.activeRevisionNumber = 3; }));
    for (int unit = 1; unit <= 2; ++unit) {
        store.put(controllerRevision(QStringLiteral("r-%1").arg(unit), group[unit - 1], 2, OrderRevisionStatus::approved, [&](OrderRevision::Fields &f) {
            f.revisionOfferId = QStringLiteral("R-2");
            f.revisionGroupId = QStringLiteral("g-1");
            f.groupedOrderIds = group;
        }));
    }
    store.put(controllerOffer(QStringLiteral("R-1")));
    // Both orders have a baseline, so the missing-baseline refusal cannot hide the error that is
    // tested here.
    baselines.insert(QStringLiteral("o-1"), QStringLiteral("R-1"));
    baselines.insert(QStringLiteral("o-2"), QStringLiteral("R-1"));
    OrderRevisionController controller = controllerFor(*store.orderOf(QStringLiteral("o-1")), controllerManager());
    try {
        test::run(controller.cancelRevision(store.revisions.value(QStringLiteral("r-1"))));
        // Reached only if no exception came. It fails the test, which would otherwise pass without
        // having checked anything.
        FAIL() << "the revert went through";
    } catch (const StateError &error) {
        // The numbers are those of o-2: revision 2 is to be cancelled, but 3 is active there.
        EXPECT_EQ(error.message(), QStringLiteral("Cannot revert revision 2 while 3 is active."));
    }
    EXPECT_EQ(store.revisions.value(QStringLiteral("r-1")).status(), OrderRevisionStatus::approved);
    // o-1 was fit to be reverted, so its unchanged number shows that the members are not written
    // one after the other.
    EXPECT_EQ(store.orderOf(QStringLiteral("o-1"))->activeRevisionNumber(), 2);
}

TEST_F(OrderRevisionControllerTest, CancelWithoutBaselineOfferWritesNothing)
{
    // Revision 1 is in force, so cancelling means a revert, and baselines has no entry for o-1.
    store.put(controllerOrder(QStringLiteral("o-1"), 1, [](Order::Fields &f) { f.activeRevisionNumber = 1; }));
    store.put(controllerRevision(QStringLiteral("r-1"), QStringLiteral("o-1"), 1, OrderRevisionStatus::approved));
    OrderRevisionController controller = controllerFor(*store.orderOf(QStringLiteral("o-1")), controllerManager());
    // An empty result and not an exception: the missing offer is found before any write is
    // started.
    EXPECT_FALSE(test::run(controller.cancelRevision(store.revisions.value(QStringLiteral("r-1")))));
    EXPECT_EQ(store.runs, 0);
}

TEST_F(OrderRevisionControllerTest, NonManagerMayNotCancel)
{
    seedAwaitingGroup();
    // Holds both rights that are enough for an approval. Cancelling still needs a manager.
    OrderRevisionController controller = controllerFor(*store.orderOf(QStringLiteral("o-1")), controllerUser({.createOrders = true, .approveOrders = true}));
    EXPECT_FALSE(test::run(controller.cancelRevision(store.revisions.value(QStringLiteral("r-1")))));
    EXPECT_EQ(store.runs, 0);
}

} // namespace
} // namespace quorvalin
