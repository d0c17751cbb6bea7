/*
 * Pins which actions a viewer is offered on an order, from the user's flags and the order's state
 * through to the grouped lists. A case is turned into a user by viewerOf and an order by orderOf;
 * OrderDetailCapabilities::resolve derives the flags and OrderDetailActionLayout::resolve groups
 * them, so the expected lists exercise both steps together. Customer editing depends on an offer
 * as well and has its own test at the end.
 */
#include "features/orders/utils/order_detail_action_layout.h"
#include "features/orders/utils/order_detail_capabilities.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quorvalin {
namespace {

// Approver and CreatorApprover hold the same flag and differ only in their id, which lets the
// cases show what having created the order changes.
enum class Viewer { None, Approver, CreatorApprover, Manager, Sales };

struct CapabilityCase {
    const char *name;
    Viewer viewer;
    OrderStatus status;
    bool onHold;
    bool hasWorkOrderNumber;
    QStringList shortcuts;
    QStringList priority;
    QStringList sheet;
};

// Makes a failing case print its name, as GoogleTest looks for PrintTo in the namespace of the
// parameter type.
void PrintTo(const CapabilityCase &c, std::ostream *os)
{
    *os << c.name;
}

std::optional<AppUser> viewerOf(Viewer viewer)
{
    const auto member = [](const char *id) { return AppUser(QString::fromLatin1(id), QStringLiteral("Name"), QStringLiteral("x@example.com")); };
    switch (viewer) {
    case Viewer::None: return std::nullopt;
    case Viewer::Approver: return member("approver").copyWith({.approveOrders = true});
    case Viewer::CreatorApprover: return member("creator").copyWith({.approveOrders = true});
    case Viewer::Manager: return member("boss").copyWith({.isManager = true});
    case Viewer::Sales: return member("sales").copyWith({.createQuotes = true, .createOrders = true});
    }
    // Each enumerator returns inside the switch; this line covers a value outside them, so the
    // function cannot end without a result.
    return std::nullopt;
}

// The creator id must stay equal to the one viewerOf gives CreatorApprover, or that case would
// test an ordinary approver. The work order number remains unset unless the case asks for it.
Order orderOf(const CapabilityCase &c)
{
    Order::Fields fields;
    fields.id = QStringLiteral("order-1");
    fields.sourceOfferId = QStringLiteral("offer-1");
    fields.createdByUserId = QStringLiteral("creator");
    fields.status = c.status;
    fields.isOnHold = c.onHold;
    if (c.hasWorkOrderNumber)
        fields.workOrderNumber = 3001;
    return Order(fields);
}

class OrderDetailCapabilitiesTest : public ::testing::TestWithParam<CapabilityCase> {};

TEST_P(OrderDetailCapabilitiesTest, OffersTheActionsTheWorkflowRulesAllow)
{
    const CapabilityCase &c = GetParam();
    // No offer is passed in, so editCustomerInfo is missing from the expected lists even for a
    // manager.
    const OrderDetailCapabilities caps =
        OrderDetailCapabilities::resolve(std::nullopt, std::nullopt, orderOf(c), std::nullopt, viewerOf(c.viewer));
    // The linked offer is given as not loaded, which keeps its shortcut out of all the cases.
    const OrderDetailActionLayout layout = OrderDetailActionLayout::resolve(caps, false, true);
    EXPECT_EQ(OrderDetailActionIdNames::names(layout.shortcuts), c.shortcuts);
    // Without the document screens of this build the work order is not offered.
    EXPECT_TRUE(OrderDetailActionLayout::resolve(OrderDetailCapabilities::limitedTo(caps, {}), false, true).shortcuts.empty());
    EXPECT_EQ(OrderDetailActionIdNames::names(layout.priorityActions), c.priority);
    EXPECT_EQ(OrderDetailActionIdNames::names(layout.sheetActions), c.sheet);
    // The two capabilities go together, although the layout puts approve among the priority
    // actions and reject in the sheet.
    EXPECT_EQ(caps.canRejectOrder, caps.canApproveOrder);
}

// An approver may decide on someone else's pending order but not on their own, where only
// recordAccess is left. On an approved order a hold swaps setHold for clearHold, which stands
// before requestRevision. Once the order is cancelled, reactivate is the only priority action even
// if the hold flag is still set, and the work order shortcut is gone although the number remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderDetailCapabilitiesTest,
    ::testing::Values(
        CapabilityCase{"nobody_signed_in", Viewer::None, OrderStatus::pendingApproval, false, false, {}, {}, {}},
        CapabilityCase{"approver_on_someone_elses_pending", Viewer::Approver, OrderStatus::pendingApproval, false, false, {}, {"approve"},
                       {"reject"}},
        CapabilityCase{"creator_who_only_approves", Viewer::CreatorApprover, OrderStatus::pendingApproval, false, false, {}, {},
                       {"recordAccess"}},
        CapabilityCase{"manager_on_pending", Viewer::Manager, OrderStatus::pendingApproval, false, false, {}, {"approve"},
                       {"recordAccess", "reject", "cancel", "delete"}},
        CapabilityCase{"manager_on_held_order", Viewer::Manager, OrderStatus::approved, true, true, {"workOrder"}, {"clearHold", "requestRevision"},
                       {"recordAccess", "cancel", "delete"}},
        CapabilityCase{"manager_on_running_order", Viewer::Manager, OrderStatus::approved, false, true, {"workOrder"}, {"requestRevision"},
                       {"recordAccess", "setHold", "cancel", "delete"}},
        CapabilityCase{"manager_on_cancelled_held_order", Viewer::Manager, OrderStatus::cancelled, true, true, {}, {"reactivate"},
                       {"recordAccess", "delete"}},
        CapabilityCase{"sales_member_sees_no_workflow", Viewer::Sales, OrderStatus::approved, false, true, {}, {}, {}}),
    [](const ::testing::TestParamInfo<CapabilityCase> &info) { return std::string(info.param.name); });

TEST(OrderDetailCapabilities, CustomerEditNeedsTheGoverningOffer)
{
    Order::Fields fields;
    fields.id = QStringLiteral("order-1");
    fields.status = OrderStatus::approved;
    const Order order(fields);
    // The same manager and order are used in both calls below, so the offer passed as the second
    // argument is the only difference between refused and allowed.
    const std::optional<AppUser> manager = AppUser(QStringLiteral("boss"), QStringLiteral("B"), QStringLiteral("b@example.com")).copyWith({.isManager = true});
    EXPECT_FALSE(OrderDetailCapabilities::resolve(std::nullopt, std::nullopt, order, std::nullopt, manager).canEditCustomerInfo);
    Offer::Fields offerFields;
    offerFields.id = QStringLiteral("offer-1");
    EXPECT_TRUE(OrderDetailCapabilities::resolve(std::nullopt, Offer(offerFields), order, std::nullopt, manager).canEditCustomerInfo);
}

} // namespace
} // namespace quorvalin
