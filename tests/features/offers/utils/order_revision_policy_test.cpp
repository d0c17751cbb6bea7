/*
 * Checks which user may request, price, approve, reject or cancel a revision of an order. Each
 * verdict depends on three things: the user's flags or being the requester, the status of the
 * revision, and the state of the order, above all its active revision number. The builders give
 * defaults that pass the state checks, so a test changes just the part it is about. The first test
 * fixes the state and varies the flags; the later ones vary the order, the requester, the closed
 * statuses and the loaded offer. An absent user is passed as an empty optional.
 */
#include "features/offers/utils/order_revision_policy.h"

#include "support/order_record_samples.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quorvalin;

namespace {

// The id u1 differs from the default requester of the revisions below, so what such a member may
// do comes from the flags alone.
AppUser revisionPolicyMember(AppUserChanges changes)
{
    return AppUser(QStringLiteral("u1"), QStringLiteral("Ayla"), QStringLiteral("ayla@firma.test")).copyWith(changes);
}

// The default requester id matches the user built in the requester test. An explicit empty or
// absent value makes a revision that belongs to nobody.
OrderRevision revisionPolicyRevision(OrderRevisionStatus status, int number = 1, std::optional<QString> requester = QStringLiteral("requester"))
{
    OrderRevision::Fields f;
    f.id = QStringLiteral("rev-1");
    f.orderId = QStringLiteral("order-1");
    f.status = status;
    f.revisionNumber = number;
    f.requestedByUserId = std::move(requester);
    return OrderRevision(std::move(f));
}

// Approved, built to revision `active`, with `done` of two stages completed.
Order revisionPolicyOrder(OrderStatus status = OrderStatus::approved, int active = 0, int done = 0)
{
    Order::Fields f = test::newOrderFields();
    f.status = status;
    f.activeRevisionNumber = active;
    f.productionStageSnapshot = {"Kesim", "Montaj"};
    for (int i = 0; i < done; ++i)
        f.completedProductionStages.push_back(OrderProductionStageEntry({f.productionStageSnapshot.at(i), {}, {}, {}, {}}));
    return Order(std::move(f));
}

} // namespace

// One row per right of the matrix: which rules that right alone passes, in the state each rule needs.
TEST(OrderRevisionPolicyTest, EachRightPassesExactlyTheRulesOfItsColumn)
{
    // Rejecting has two columns because the status changes who may do it: approveOrders rejects a
    // revision that awaits the customer, but not one that still waits for its offer.
    struct Row {
        const char *name;
        AppUser user;
        bool request;
        bool createOffer;
        bool approve;
        bool rejectPendingOffer;
        bool rejectAwaitingCustomer;
        bool cancel;
        bool viewPricing;
    };
    // Each row sets one flag, so a true in it is owed to that flag alone. The pricing column
    // differs from the offer column: createOrders may create the revision offer without seeing
    // prices, and viewAllRecords sees prices without being able to act.
    const Row rows[] = {
        {"root", revisionPolicyMember({.isRoot = true}), true, true, true, true, true, true, true},
        {"manager", revisionPolicyMember({.isManager = true}), true, true, true, true, true, true, true},
        {"createQuotes", revisionPolicyMember({.createQuotes = true}), false, true, true, true, true, false, true},
        {"createOrders", revisionPolicyMember({.createOrders = true}), false, true, true, true, true, false, false},
        {"approveOrders", revisionPolicyMember({.approveOrders = true}), false, false, true, false, true, false, false},
        {"viewAllRecords", revisionPolicyMember({.viewAllRecords = true}), false, false, false, false, false, false, true},
        {"enterProductionStages", revisionPolicyMember({.enterProductionStages = true}), true, false, false, false, false, false,
         false},
        {"enterAssemblyAndDelivery", revisionPolicyMember({.enterAssemblyAndDelivery = true}), true, false, false, false, false,
         false, false},
        {"no rights", revisionPolicyMember({}), false, false, false, false, false, false, false},
    };
    // The order is approved with active revision 0 and the revisions carry number 1. Cancelling a
    // pending revision therefore does not need the two numbers to match; that condition belongs to
    // approved revisions.
    const Order order = revisionPolicyOrder();
    const OrderRevision pendingOffer = revisionPolicyRevision(OrderRevisionStatus::pendingOffer);
    const OrderRevision awaitingCustomer = revisionPolicyRevision(OrderRevisionStatus::pendingCustomerApproval);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<AppUser> user = row.user;
        EXPECT_EQ(OrderRevisionPolicy::canRequestRevision(order, user), row.request);
        EXPECT_EQ(OrderRevisionPolicy::canCreateRevisionOffer(pendingOffer, user), row.createOffer);
        EXPECT_EQ(OrderRevisionPolicy::canApproveRevision(awaitingCustomer, user), row.approve);
        EXPECT_EQ(OrderRevisionPolicy::canRejectRevision(pendingOffer, user), row.rejectPendingOffer);
        EXPECT_EQ(OrderRevisionPolicy::canRejectRevision(awaitingCustomer, user), row.rejectAwaitingCustomer);
        EXPECT_EQ(OrderRevisionPolicy::canCancelRevision(order, pendingOffer, user), row.cancel);
        EXPECT_EQ(OrderRevisionPolicy::canViewRevisionPricing(user), row.viewPricing);
        // Seeing revision prices and having commercial access are expected to be the same right,
        // so one column serves both.
        EXPECT_EQ(OrderRevisionPolicy::hasCommercialRevisionAccess(user), row.viewPricing);
        // The states each rule needs: the wrong one refuses every right.
        EXPECT_FALSE(OrderRevisionPolicy::canCreateRevisionOffer(awaitingCustomer, user));
        // Even root is refused here. An approval needs the pendingCustomerApproval status, which
        // pendingOffer has not reached.
        EXPECT_FALSE(OrderRevisionPolicy::canApproveRevision(pendingOffer, user));
    }
    // With no user signed in, each rule must answer false and not read the empty optional.
    const std::optional<AppUser> nobody;
    EXPECT_FALSE(OrderRevisionPolicy::canRequestRevision(order, nobody));
    EXPECT_FALSE(OrderRevisionPolicy::canCreateRevisionOffer(pendingOffer, nobody));
    EXPECT_FALSE(OrderRevisionPolicy::canApproveRevision(awaitingCustomer, nobody));
    EXPECT_FALSE(OrderRevisionPolicy::canRejectRevision(pendingOffer, nobody));
    EXPECT_FALSE(OrderRevisionPolicy::canCancelRevision(order, pendingOffer, nobody));
    EXPECT_FALSE(OrderRevisionPolicy::canViewRevisionPricing(nobody));
}

TEST(OrderRevisionPolicyTest, RequestsNeedAnApprovedUnfinishedOrderWithoutAPendingRevision)
{
    // Root passes the flag check, so each false below comes from the order or from the pending
    // argument.
    const std::optional<AppUser> root = revisionPolicyMember({.isRoot = true});
    struct Case {
        const char *name;
        Order order;
        std::optional<OrderRevision> pending;
        bool allowed;
    };
    // One of two stages done still allows a request and two of two does not. A rejected revision
    // blocks as much as a pending one: the rule looks at whether a revision was given and not at
    // its status, so a caller must pass nothing when none is pending.
    const Case cases[] = {
        {"approved, nothing done", revisionPolicyOrder(), std::nullopt, true},
        {"approved, one of two done", revisionPolicyOrder(OrderStatus::approved, 0, 1), std::nullopt, true},
        {"approved, all done", revisionPolicyOrder(OrderStatus::approved, 0, 2), std::nullopt, false},
        {"pending revision given", revisionPolicyOrder(), revisionPolicyRevision(OrderRevisionStatus::pendingOffer), false},
        {"any revision given", revisionPolicyOrder(), revisionPolicyRevision(OrderRevisionStatus::rejected), false},
        {"pending approval", revisionPolicyOrder(OrderStatus::pendingApproval), std::nullopt, false},
        {"cancelled", revisionPolicyOrder(OrderStatus::cancelled), std::nullopt, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OrderRevisionPolicy::canRequestRevision(c.order, root, c.pending), c.allowed) << c.name;

    // An order without stages has 0 of 0 completed. That must not count as finished, or such
    // orders could never be revised.
    Order::Fields noStages = revisionPolicyOrder().fields();
    noStages.productionStageSnapshot.clear();
    EXPECT_TRUE(OrderRevisionPolicy::canRequestRevision(Order(noStages), root));
}

TEST(OrderRevisionPolicyTest, RequestersCancellationsAndClosedRevisions)
{
    // This user has no flags at all, so what it may do follows from its id matching
    // requestedByUserId.
    const std::optional<AppUser> requester =
        AppUser(QStringLiteral("requester"), QStringLiteral("Ece"), QStringLiteral("ece@firma.test")).copyWith({});
    // The same id with a flag added, to show that the flag does not take the requester's right
    // away.
    const std::optional<AppUser> requesterApprover = requester->copyWith({.approveOrders = true});
    // Here the id is not the requester's, so this user stands for the approveOrders flag alone.
    const std::optional<AppUser> approver = revisionPolicyMember({.approveOrders = true});
    const std::optional<AppUser> root = revisionPolicyMember({.isRoot = true});
    const std::optional<AppUser> manager = revisionPolicyMember({.isManager = true});
    const OrderRevision pendingOffer = revisionPolicyRevision(OrderRevisionStatus::pendingOffer);
    const OrderRevision awaiting = revisionPolicyRevision(OrderRevisionStatus::pendingCustomerApproval);

    // The requester may withdraw a request still waiting for its offer, whatever the flags.
    EXPECT_TRUE(OrderRevisionPolicy::canRejectRevision(pendingOffer, requester));
    EXPECT_TRUE(OrderRevisionPolicy::canRejectRevision(pendingOffer, requesterApprover));
    // Once the offer has been made and the customer's answer is awaited, the requester's own right
    // ends and a flag is needed.
    EXPECT_FALSE(OrderRevisionPolicy::canRejectRevision(awaiting, requester));
    // The approver is the reverse of the requester: refused while the offer is outstanding,
    // allowed once the customer's answer is awaited.
    EXPECT_FALSE(OrderRevisionPolicy::canRejectRevision(pendingOffer, approver));
    EXPECT_FALSE(OrderRevisionPolicy::canCreateRevisionOffer(pendingOffer, approver));
    EXPECT_TRUE(OrderRevisionPolicy::canRejectRevision(awaiting, approver));
    // A blank or absent requester id must match no user, so the right to withdraw does not apply
    // to these two revisions.
    EXPECT_FALSE(OrderRevisionPolicy::canRejectRevision(revisionPolicyRevision(OrderRevisionStatus::pendingOffer, 1, QString()), requester));
    EXPECT_FALSE(OrderRevisionPolicy::canRejectRevision(revisionPolicyRevision(OrderRevisionStatus::pendingOffer, 1, std::nullopt), requester));

    // Cancelling an approved revision only while it is the one in force.
    const OrderRevision approvedTwo = revisionPolicyRevision(OrderRevisionStatus::approved, 2);
    // The order has moved on to revision 3, so revision 2 is no longer in force and not even root
    // may cancel it. With the active number at 2 the same call succeeds.
    EXPECT_FALSE(OrderRevisionPolicy::canCancelRevision(revisionPolicyOrder(OrderStatus::approved, 3), approvedTwo, root));
    EXPECT_TRUE(OrderRevisionPolicy::canCancelRevision(revisionPolicyOrder(OrderStatus::approved, 2), approvedTwo, root));
    EXPECT_TRUE(OrderRevisionPolicy::canCancelRevision(revisionPolicyOrder(OrderStatus::approved, 2), approvedTwo, manager));
    // The numbers match here, so the refusal comes from the missing right: approveOrders may
    // approve a revision but not cancel one.
    EXPECT_FALSE(OrderRevisionPolicy::canCancelRevision(revisionPolicyOrder(OrderStatus::approved, 2), approvedTwo, approver));

    // Rejected and cancelled are end states. Number 0 equals the order's active revision 0, so
    // cancelling is refused because of the status and not because the numbers differ.
    for (const OrderRevisionStatus closed : {OrderRevisionStatus::rejected, OrderRevisionStatus::cancelled}) {
        const OrderRevision revision = revisionPolicyRevision(closed, 0);
        const Order order = revisionPolicyOrder();
        // The requester is included because the right to withdraw one's own request must end with
        // the revision too.
        for (const std::optional<AppUser> &user : {root, manager, requester}) {
            EXPECT_FALSE(OrderRevisionPolicy::canRejectRevision(revision, user));
            EXPECT_FALSE(OrderRevisionPolicy::canApproveRevision(revision, user));
            EXPECT_FALSE(OrderRevisionPolicy::canCancelRevision(order, revision, user));
            EXPECT_FALSE(OrderRevisionPolicy::canCreateRevisionOffer(revision, user));
            EXPECT_FALSE(OrderRevisionPolicy::canEditRevisionPricing(order, revision, std::nullopt, user));
        }
    }
}

TEST(OrderRevisionPolicyTest, RevisionPricingIsEditedOnlyWithALoadedOfferByThoseWhoMayEditIt)
{
    Offer::Fields offerFields;
    offerFields.id = QStringLiteral("R-1");
    offerFields.offerNumber = QStringLiteral("R-1");
    offerFields.isRevision = true;
    offerFields.aFull = 3;
    offerFields.bFull = 2;
    offerFields.hFull = 2;
    const Offer revisionOffer(offerFields);
    const std::optional<AppUser> root = revisionPolicyMember({.isRoot = true});
    const std::optional<AppUser> manager = revisionPolicyMember({.isManager = true});
    // These two flags let a user see revision prices, as the matrix shows, so the refusal below
    // proves that seeing and editing are separate rights.
    const std::optional<AppUser> quotes = revisionPolicyMember({.viewAllRecords = true, .createQuotes = true});
    const OrderRevision awaiting = revisionPolicyRevision(OrderRevisionStatus::pendingCustomerApproval, 1);
    const OrderRevision pendingOffer = revisionPolicyRevision(OrderRevisionStatus::pendingOffer, 1);
    const OrderRevision approvedOne = revisionPolicyRevision(OrderRevisionStatus::approved, 1);
    // The active revision is 1, the number of the approved revision, so that one is in force and
    // its pricing can still be edited.
    const Order order = revisionPolicyOrder(OrderStatus::approved, 1);

    EXPECT_TRUE(OrderRevisionPolicy::canEditRevisionPricing(order, awaiting, revisionOffer, root));
    EXPECT_TRUE(OrderRevisionPolicy::canEditRevisionPricing(order, approvedOne, revisionOffer, manager));
    // With the order at revision 2 the approved revision 1 is superseded, and its prices are
    // closed even for root.
    EXPECT_FALSE(OrderRevisionPolicy::canEditRevisionPricing(revisionPolicyOrder(OrderStatus::approved, 2), approvedOne, revisionOffer, root));
    // A revision still waiting for its offer has no prices to edit, even when an offer is handed
    // in.
    EXPECT_FALSE(OrderRevisionPolicy::canEditRevisionPricing(order, pendingOffer, revisionOffer, root));
    // Without a loaded offer there is nothing to edit, whatever the user's rights.
    EXPECT_FALSE(OrderRevisionPolicy::canEditRevisionPricing(order, awaiting, std::nullopt, root));
    EXPECT_FALSE(OrderRevisionPolicy::canEditRevisionPricing(order, awaiting, revisionOffer, quotes));
    EXPECT_FALSE(OrderRevisionPolicy::canEditRevisionPricing(order, awaiting, revisionOffer, std::nullopt));
}

TEST(OrderRevisionPolicyTest, CommercialAccessAndPricingPerUser)
{
    struct Case {
        const char *name;
        std::optional<AppUser> user;
        bool commercial;
    };
    // The three flags that end this table belong to people who work on orders or finances, yet
    // none of them alone opens revision prices.
    const Case cases[] = {
        {"nobody", std::nullopt, false},
        {"plain member", revisionPolicyMember({}), false},
        {"root", revisionPolicyMember({.isRoot = true}), true},
        {"manager", revisionPolicyMember({.isManager = true}), true},
        {"sees all records", revisionPolicyMember({.viewAllRecords = true}), true},
        {"creates quotes", revisionPolicyMember({.createQuotes = true}), true},
        {"assembly and delivery only", revisionPolicyMember({.enterAssemblyAndDelivery = true}), false},
        {"approves orders only", revisionPolicyMember({.approveOrders = true}), false},
        {"financial records only", revisionPolicyMember({.viewFinancialRecords = true}), false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(OrderRevisionPolicy::hasCommercialRevisionAccess(c.user), c.commercial) << c.name;
        // The first argument decides whether the commercial check applies. With true the answer
        // equals commercial access; with false prices are open to each user here, including an
        // absent one.
        EXPECT_EQ(OrderRevisionPolicy::canViewConfiguratorPricing(true, c.user), c.commercial) << c.name;
        EXPECT_TRUE(OrderRevisionPolicy::canViewConfiguratorPricing(false, c.user)) << c.name;
    }
}
