/*
 * Checks the rules that decide who may approve, cancel, reactivate, hold or schedule an order,
 * open its linked offer or edit its customer data. Most tests are tables of names: checkPolicy()
 * turns each name into an order and a user through policyOrder() and policyUser() and compares the
 * answer of the policy. The offer tests build their own offers, as access there also depends on
 * ids stored in the offer. A yes generally needs both a fitting role and a fitting state of the
 * order, so the tables change one of the two at a time.
 */
#include "features/orders/utils/order_approval_policy.h"
#include "features/orders/utils/order_cancel_policy.h"
#include "features/orders/utils/order_contact_edit_policy.h"
#include "features/orders/utils/order_hold_policy.h"
#include "features/orders/utils/order_linked_offer_policy.h"
#include "features/orders/utils/order_logistics_policy.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

using namespace quorvalin;

namespace {

// Shared by the orders and the creator users below; the creator rules work only while both sides
// use this one value.
const QString kCreatorId = QStringLiteral("creator-1");

// Gives each role its single right, so a row shows what that right does alone. A name without a
// branch yields a user with no rights instead of an error, so names in the tables must be spelled
// exactly.
std::optional<AppUser> policyUser(const std::string &name)
{
    // The two creator variants get the order's creator id; the others get their own, such as
    // "approver-id", and so never match it.
    const QString id = name == "approverCreator" || name == "managerCreator" ? kCreatorId : QString::fromStdString(name) + "-id";
    const AppUser base(id, QString::fromStdString(name), QString::fromStdString(name) + "@firma.test");
    if (name == "none")
        return std::nullopt;
    if (name == "root")
        return base.copyWith({.isRoot = true});
    if (name == "manager" || name == "managerCreator")
        return base.copyWith({.isManager = true});
    if (name == "approver" || name == "approverCreator")
        return base.copyWith({.approveOrders = true});
    if (name == "quotes")
        return base.copyWith({.createQuotes = true});
    // Both stage rights together, to show that production work gives no say in the workflow
    // decisions.
    if (name == "stages")
        return base.copyWith({.enterProductionStages = true, .enterAssemblyAndDelivery = true});
    if (name == "viewAll")
        return base.copyWith({.viewAllRecords = true});
    return base;
}

// Starts from a bare pending order and applies the changes for the name from top to bottom. Later
// blocks overwrite earlier ones, so their order matters.
Order policyOrder(const std::string &name)
{
    Order::Fields fields;
    fields.id = QStringLiteral("order-1");
    fields.createdByUserId = kCreatorId;
    fields.sourceOfferId = QStringLiteral("offer-1");
    fields.status = OrderStatus::pendingApproval;
    // Only the label is filled in; it has to equal a name in the stage list for the stage to count
    // as done.
    const auto entry = [](const char *label) {
        OrderProductionStageEntry::Fields stage;
        stage.stageLabel = QString::fromLatin1(label);
        return OrderProductionStageEntry(stage);
    };
    // Every name but "pending" gets a number and two stages here. "approved" has no block of its
    // own: it is simply what remains when nothing below applies, and so is any unknown name.
    if (name != "pending") {
        fields.status = OrderStatus::approved;
        fields.workOrderNumber = 3005;
        fields.productionStageSnapshot = {QStringLiteral("Cutting"), QStringLiteral("Welding")};
    }
    // Goes back to pending but keeps the number and the stages set above.
    if (name == "pendingNumbered")
        fields.status = OrderStatus::pendingApproval;
    if (name == "inProduction")
        fields.completedProductionStages = {entry("Cutting")};
    // Both stages of the list are done, which is what the policies treat as fully completed.
    if (name == "completed" || name == "completedCancelled")
        fields.completedProductionStages = {entry("Cutting"), entry("Welding")};
    // "rejected" passes through here too and is then adjusted by the next block.
    if (name == "cancelled" || name == "completedCancelled" || name == "rejected") {
        fields.status = OrderStatus::cancelled;
        fields.statusBeforeCancel = QStringLiteral("approved");
    }
    // Must come after the cancelled block, because it replaces the earlier status written there.
    // The number goes as well, since such an order was turned down before it was approved.
    if (name == "rejected") {
        fields.workOrderNumber.reset();
        fields.statusBeforeCancel = QStringLiteral("pendingApproval");
    }
    if (name == "onHold") {
        fields.isOnHold = true;
        fields.holdReason = OrderHoldReason::paymentNotMade;
    }
    if (name == "planned")
        fields.plannedAssemblyDate = LocalDateTime::parseIso8601(QStringLiteral("2025-03-10T00:00:00.000"));
    // Does not pass through the cancelled block above, so it has a date and the cancelled status
    // but no status from before.
    if (name == "plannedCancelled") {
        fields.plannedAssemblyDate = LocalDateTime::parseIso8601(QStringLiteral("2025-03-10T00:00:00.000"));
        fields.status = OrderStatus::cancelled;
    }
    return Order(fields);
}

// Holds names instead of objects, so a table reads as plain text and each row gets a freshly built
// order and user.
struct PolicyCase {
    const char *order;
    const char *user;
    bool expected;
};

// The std::function parameter lets the static policy functions be passed in directly, provided
// they take an order and an optional user. `rule` only labels a failure.
void checkPolicy(const char *rule, const std::function<bool(const Order &, const std::optional<AppUser> &)> &policy,
                 std::initializer_list<PolicyCase> cases)
{
    for (const PolicyCase &c : cases)
        EXPECT_EQ(policy(policyOrder(c.order), policyUser(c.user)), c.expected) << rule << ": " << c.order << " as " << c.user;
}

// Creating the order blocks an approver but not a manager: "managerCreator" passes where
// "approverCreator" fails. The state must be pending, whether or not a number exists.
TEST(OrderWorkflowPolicyTest, ApprovalNeedsAPendingOrderAndAManagerOrAnApproverWhoDidNotCreateIt)
{
    checkPolicy("canApproveOrder", OrderApprovalPolicy::canApproveOrder,
                {
                    {"pending", "manager", true},
                    {"pending", "root", true},
                    {"pending", "managerCreator", true},
                    {"pending", "approver", true},
                    {"pending", "approverCreator", false},
                    {"pending", "quotes", false},
                    {"pending", "stages", false},
                    {"pending", "viewAll", false},
                    {"pending", "none", false},
                    // A pending order that already carries a number may be approved again.
                    {"pendingNumbered", "approver", true},
                    {"approved", "manager", false},
                    {"cancelled", "manager", false},
                    {"rejected", "manager", false},
                });
}

TEST(OrderWorkflowPolicyTest, CreatorIsMatchedByTheMemberIdAndANonEmptyCreatorOnly)
{
    // Dereferencing is valid because only the name "none" gives an empty optional.
    const AppUser creator = *policyUser("approverCreator");
    EXPECT_TRUE(OrderApprovalPolicy::isCreator(policyOrder("pending"), creator));
    EXPECT_FALSE(OrderApprovalPolicy::isCreator(policyOrder("pending"), *policyUser("approver")));
    // This order has no creator and the user has an empty id. A plain comparison would find them
    // equal, so the rule has to ask for a creator first.
    const Order anonymous{Order::Fields{}};
    EXPECT_FALSE(OrderApprovalPolicy::isCreator(anonymous, AppUser(QString(), QStringLiteral("Empty"), QString())));
}

// Cancelling stops once all stages are done, yet an order that is completed and cancelled can
// still be reactivated. Approvers may do neither.
TEST(OrderWorkflowPolicyTest, CancelAndReactivateAreForManagersAndStopAtAFullyCompletedOrder)
{
    checkPolicy("canCancelOrder", OrderCancelPolicy::canCancelOrder,
                {
                    {"pending", "manager", true},
                    {"approved", "root", true},
                    {"inProduction", "manager", true},
                    {"onHold", "manager", true},
                    {"completed", "manager", false},
                    {"cancelled", "manager", false},
                    {"approved", "approver", false},
                    {"approved", "none", false},
                });
    // What the order was before does not matter here: "cancelled" and "rejected" differ in their
    // earlier status and both may come back.
    checkPolicy("canReactivateOrder", OrderCancelPolicy::canReactivateOrder,
                {
                    {"cancelled", "manager", true},
                    {"rejected", "root", true},
                    {"completedCancelled", "manager", true},
                    {"cancelled", "approver", false},
                    {"approved", "manager", false},
                    {"cancelled", "none", false},
                });
}

// The three rules build on each other. Managing a hold asks for the role and an open order,
// setting one also needs a work-order number and no hold yet, and clearing one needs an existing
// hold.
TEST(OrderWorkflowPolicyTest, HoldNeedsAWorkOrderNumberAndAnOpenOrderAndClearingNeedsAHold)
{
    // "pending" is allowed here although it has no number; that condition belongs to the next
    // rule.
    checkPolicy("canManageHold", OrderHoldPolicy::canManageHold,
                {
                    {"pending", "approver", true},
                    {"approved", "manager", true},
                    {"completed", "manager", false},
                    {"cancelled", "manager", false},
                    {"approved", "stages", false},
                    {"approved", "none", false},
                });
    // "pending" and "pendingNumbered" have the same status, so the number alone decides between no
    // and yes.
    checkPolicy("canSetHoldOnDetail", OrderHoldPolicy::canSetHoldOnDetail,
                {
                    {"approved", "approver", true},
                    {"inProduction", "manager", true},
                    {"pendingNumbered", "manager", true},
                    // Never approved: no work-order number.
                    {"pending", "manager", false},
                    {"onHold", "manager", false},
                    {"completed", "manager", false},
                    {"cancelled", "manager", false},
                    {"approved", "quotes", false},
                });
    // The "approved" row fails for a manager only because there is no hold to clear.
    checkPolicy("canClearHold", OrderHoldPolicy::canClearHold,
                {
                    {"onHold", "approver", true},
                    {"onHold", "root", true},
                    {"approved", "manager", false},
                    {"onHold", "stages", false},
                    {"onHold", "none", false},
                });
}

// A hold does not stop planning, while a pending, completed or cancelled order does.
TEST(OrderWorkflowPolicyTest, AssemblyDatesArePlannedOnOpenApprovedOrdersByManagersAndApprovers)
{
    checkPolicy("canSetAssemblyDate", OrderLogisticsPolicy::canSetAssemblyDate,
                {
                    {"approved", "approver", true},
                    {"planned", "manager", true},
                    {"onHold", "manager", true},
                    {"pending", "manager", false},
                    {"completed", "manager", false},
                    {"cancelled", "manager", false},
                    {"approved", "stages", false},
                    {"approved", "none", false},
                });
    // Needs a date to remove, and the date of a cancelled order stays in place even for a manager.
    checkPolicy("canClearAssemblyDate", OrderLogisticsPolicy::canClearAssemblyDate,
                {
                    {"planned", "approver", true},
                    {"approved", "manager", false},
                    {"plannedCancelled", "manager", false},
                    {"planned", "quotes", false},
                });
    // Visible when the user may plan or when a date already exists. "plannedCancelled" therefore
    // shows it to nobody in particular, while "approved" without a date hides it from the quotes
    // user.
    checkPolicy("shouldShowAssemblySection", OrderLogisticsPolicy::shouldShowAssemblySection,
                {
                    {"approved", "approver", true},
                    {"planned", "quotes", true},
                    {"plannedCancelled", "none", true},
                    {"approved", "quotes", false},
                    {"pending", "manager", false},
                });
}

// Two conditions must hold: the user may open the offers tab, and has access to either the order
// or the offer.
TEST(OrderWorkflowPolicyTest, LinkedOfferNeedsTheOffersTabAndAccessToTheOrderOrTheOffer)
{
    Offer::Fields offerFields;
    offerFields.id = QStringLiteral("offer-1");
    // Neither the order's creator nor any test user, so access through this offer can come only
    // from the list of ids below.
    offerFields.createdByUserId = QStringLiteral("someone-else");
    offerFields.visibleToUserIds = {QStringLiteral("shared-id")};
    const Offer sharedOffer(offerFields);
    const Order order = policyOrder("approved");
    const AppUser quotes = *policyUser("quotes");
    // Appears in the offer's list but did not create the order, so the answer turns on whether the
    // offer is loaded.
    const AppUser sharedQuotes = AppUser(QStringLiteral("shared-id"), QStringLiteral("S"), QStringLiteral("s@firma.test"))
                                     .copyWith({.createQuotes = true});
    // Created the order and may write quotes; this is enough even with no offer loaded.
    const AppUser quotesCreator = AppUser(kCreatorId, QStringLiteral("C"), QStringLiteral("c@firma.test")).copyWith({.createQuotes = true});

    struct Case {
        const char *name;
        // nullopt means the offer is not loaded. A grant stored in it cannot be seen then, so the
        // same user goes from yes to no.
        std::optional<Offer> offer;
        std::optional<AppUser> user;
        bool expected;
    };
    const Case cases[] = {
        {"manager sees everything", std::nullopt, policyUser("manager"), true},
        {"view-all sees everything", std::nullopt, policyUser("viewAll"), true},
        {"the order's creator", std::nullopt, quotesCreator, true},
        {"granted on the offer", sharedOffer, sharedQuotes, true},
        {"granted on the offer, offer not loaded", std::nullopt, sharedQuotes, false},
        {"a stranger", sharedOffer, quotes, false},
        // Sees all orders but may not open the offers tab.
        {"approver without the offers tab", sharedOffer, policyUser("approver"), false},
        {"nobody", sharedOffer, std::nullopt, false},
    };
    // The policy takes the offer before the order, unlike the order-first rules above, so it does
    // not fit checkPolicy().
    for (const Case &c : cases)
        EXPECT_EQ(OrderLinkedOfferPolicy::canViewLinkedOffer(c.offer, order, c.user), c.expected) << c.name;
}

// Being a manager is not enough: the same manager is refused when the offer is missing. An
// approver is refused even with it.
TEST(OrderWorkflowPolicyTest, CustomerInfoIsEditedByManagersWithTheOfferLoaded)
{
    Offer::Fields offerFields;
    // The id matches the order's sourceOfferId; no creator or shared user is set, so a yes comes
    // from the role.
    offerFields.id = QStringLiteral("offer-1");
    const Offer offer(offerFields);
    const Order order = policyOrder("approved");
    EXPECT_TRUE(OrderContactEditPolicy::canEditOrderCustomerInfo(offer, order, policyUser("manager")));
    EXPECT_TRUE(OrderContactEditPolicy::canEditOrderCustomerInfo(offer, order, policyUser("root")));
    EXPECT_FALSE(OrderContactEditPolicy::canEditOrderCustomerInfo(std::nullopt, order, policyUser("manager")));
    EXPECT_FALSE(OrderContactEditPolicy::canEditOrderCustomerInfo(offer, order, policyUser("approver")));
    EXPECT_FALSE(OrderContactEditPolicy::canEditOrderCustomerInfo(offer, order, std::nullopt));
}

} // namespace
