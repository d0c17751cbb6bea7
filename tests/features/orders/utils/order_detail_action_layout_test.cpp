/*
 * Pins how the actions allowed on an order are divided into shortcuts, priority actions and a
 * sheet, and in which order they stand there. Small builders produce sets of capability flags, and
 * a parametrised test resolves each set into a layout and compares the action names with the lists
 * in its case. Two further tests cover the step that limits capabilities to the screens available,
 * and the conversion between action ids and names.
 */
#include "features/orders/utils/order_detail_action_layout.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quorvalin {
namespace {

// One row of the table: the input for resolve and the names expected in each group. The lists are
// compared element by element, so their order is part of the expectation.
struct LayoutCase {
    const char *name;
    OrderDetailCapabilities caps;
    bool linkedOfferLoaded;
    bool allowShortcut;
    QStringList shortcuts;
    QStringList priority;
    QStringList sheet;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case name on
// failure instead of the raw bytes of the struct.
void PrintTo(const LayoutCase &c, std::ostream *os)
{
    *os << c.name;
}

// The base set for most cases. Approve, reject, open pending revision, reactivate and clear hold
// are left unset, so a case that needs one has to add it.
OrderDetailCapabilities managerOnApprovedOrder()
{
    OrderDetailCapabilities caps;
    caps.canViewLinkedOffer = true;
    caps.canOpenWorkOrder = true;
    caps.canOpenAccountingDetail = true;
    caps.canRequestRevision = true;
    caps.canManageRecordAccess = true;
    caps.canEditCustomerInfo = true;
    caps.canSetHold = true;
    caps.canCancelOrder = true;
    caps.canDeleteOrder = true;
    return caps;
}

// Works on a copy and takes the flag as a pointer to member, so calls can be nested to change
// several flags, as the pending revision case does.
OrderDetailCapabilities with(OrderDetailCapabilities caps, bool OrderDetailCapabilities::*flag, bool value)
{
    caps.*flag = value;
    return caps;
}

class OrderDetailActionLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(OrderDetailActionLayoutTest, GroupsTheAllowedActionsInTheirOrder)
{
    const LayoutCase &c = GetParam();
    // The linked offer shortcut needs three things at once: the capability, a loaded offer and
    // permission to show the shortcut. Taking away any one of them removes that shortcut and
    // leaves the other groups as they were.
    const OrderDetailActionLayout layout = OrderDetailActionLayout::resolve(c.caps, c.linkedOfferLoaded, c.allowShortcut);
    EXPECT_EQ(OrderDetailActionIdNames::names(layout.shortcuts), c.shortcuts);
    EXPECT_EQ(OrderDetailActionIdNames::names(layout.priorityActions), c.priority);
    EXPECT_EQ(OrderDetailActionIdNames::names(layout.sheetActions), c.sheet);
    EXPECT_EQ(layout.isEmpty(), c.shortcuts.isEmpty() && c.priority.isEmpty() && c.sheet.isEmpty());
    EXPECT_EQ(layout.hasSheet(), !c.sheet.isEmpty());
}

OrderDetailCapabilities approverOnPending()
{
    OrderDetailCapabilities caps;
    caps.canApproveOrder = true;
    caps.canRejectOrder = true;
    return caps;
}

// Adds the five flags the manager set lacks, so that one case can show the full order within each
// group. The PDF flag is not set here.
OrderDetailCapabilities everything()
{
    OrderDetailCapabilities caps = managerOnApprovedOrder();
    caps.canApproveOrder = caps.canRejectOrder = caps.canOpenPendingRevision = caps.canReactivateOrder = caps.canClearHold = true;
    return caps;
}

// The case names become test names, so they must be unique and made of letters, digits and
// underscores. Approve is a priority action while reject goes to the sheet, between
// editCustomerInfo and setHold. An open pending revision takes the priority place that requesting
// a revision had.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderDetailActionLayoutTest,
    ::testing::Values(
        LayoutCase{"nothing_allowed", {}, true, true, {}, {}, {}},
        LayoutCase{"approver_on_pending", approverOnPending(), true, true, {}, {"approve"}, {"reject"}},
        LayoutCase{"manager_from_list", managerOnApprovedOrder(), true, true, {"viewLinkedOffer", "workOrder", "accounting"},
                   {"requestRevision"}, {"recordAccess", "editCustomerInfo", "setHold", "cancel", "delete"}},
        LayoutCase{"manager_from_the_offer", managerOnApprovedOrder(), true, false, {"workOrder", "accounting"}, {"requestRevision"},
                   {"recordAccess", "editCustomerInfo", "setHold", "cancel", "delete"}},
        LayoutCase{"offer_not_loaded_yet", managerOnApprovedOrder(), false, true, {"workOrder", "accounting"}, {"requestRevision"},
                   {"recordAccess", "editCustomerInfo", "setHold", "cancel", "delete"}},
        LayoutCase{"offer_loaded_but_not_viewable", with(managerOnApprovedOrder(), &OrderDetailCapabilities::canViewLinkedOffer, false),
                   true, true, {"workOrder", "accounting"}, {"requestRevision"},
                   {"recordAccess", "editCustomerInfo", "setHold", "cancel", "delete"}},
        LayoutCase{"pending_revision_replaces_request",
                   with(with(managerOnApprovedOrder(), &OrderDetailCapabilities::canRequestRevision, false),
                        &OrderDetailCapabilities::canOpenPendingRevision, true),
                   true, true, {"viewLinkedOffer", "workOrder", "accounting"}, {"openPendingRevision"},
                   {"recordAccess", "editCustomerInfo", "setHold", "cancel", "delete"}},
        LayoutCase{"single_sheet_action", with({}, &OrderDetailCapabilities::canDeleteOrder, true), true, true, {}, {}, {"delete"}},
        LayoutCase{"every_action_once_in_order", everything(), true, true, {"viewLinkedOffer", "workOrder", "accounting"},
                   {"approve", "openPendingRevision", "reactivate", "clearHold", "requestRevision"},
                   {"recordAccess", "editCustomerInfo", "reject", "setHold", "cancel", "delete"}}),
    [](const ::testing::TestParamInfo<LayoutCase> &info) { return std::string(info.param.name); });

TEST(OrderDetailCapabilitiesLimit, MissingScreensHideTheirActionsOnly)
{
    OrderDetailCapabilities caps = everything();
    caps.canOpenWorkOrderPdf = true;
    // Empty braces mean that no screen is available. The five actions that open a screen are
    // cleared, while approving, deleting and viewing the linked offer stay.
    const OrderDetailCapabilities none = OrderDetailCapabilities::limitedTo(caps, {});
    EXPECT_FALSE(none.canOpenWorkOrder);
    EXPECT_FALSE(none.canOpenWorkOrderPdf);
    EXPECT_FALSE(none.canOpenAccountingDetail);
    EXPECT_FALSE(none.canRequestRevision);
    EXPECT_FALSE(none.canOpenPendingRevision);
    EXPECT_TRUE(none.canApproveOrder);
    EXPECT_TRUE(none.canDeleteOrder);
    EXPECT_TRUE(none.canViewLinkedOffer);

    // The PDF and the work order screen are separate switches, so having the first does not bring
    // back the second.
    OrderDetailScreenAvailability screens;
    screens.workOrderPdf = true;
    const OrderDetailCapabilities pdfOnly = OrderDetailCapabilities::limitedTo(caps, screens);
    EXPECT_TRUE(pdfOnly.canOpenWorkOrderPdf);
    EXPECT_FALSE(pdfOnly.canOpenWorkOrder);

    // With all five screens present the limit must change nothing, which also shows that it never
    // grants a capability.
    const OrderDetailCapabilities all = OrderDetailCapabilities::limitedTo(caps, {true, true, true, true, true});
    EXPECT_EQ(all, caps);
}

TEST(OrderDetailActionIdNames, NamesRoundTripAndUnknownNamesAreNone)
{
    // Relies on the ids running without gaps from 0 and on Delete being the last one; an id added
    // after Delete would not be visited.
    for (int index = 0; index <= static_cast<int>(OrderDetailActionId::Delete); ++index) {
        const auto id = static_cast<OrderDetailActionId>(index);
        EXPECT_TRUE(OrderDetailActionIdNames::fromName(OrderDetailActionIdNames::name(id)) == id);
    }
    EXPECT_EQ(OrderDetailActionIdNames::debugText(OrderDetailActionId::ViewLinkedOffer), QStringLiteral("OrderDetailActionId.viewLinkedOffer"));
    // Lookup is case-sensitive: the action's name is "delete", so "Delete" finds nothing, and
    // neither does an empty string.
    EXPECT_FALSE(OrderDetailActionIdNames::fromName(QStringLiteral("Delete")).has_value());
    EXPECT_FALSE(OrderDetailActionIdNames::fromName(QString()).has_value());
}

} // namespace
} // namespace quorvalin
