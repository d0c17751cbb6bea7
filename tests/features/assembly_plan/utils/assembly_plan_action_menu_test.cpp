/*
 * Checks which dialog and which buttons the assembly plan offers for an order or a reservation.
 * For orders, orderRights turns user and order into rights, from which orderDialog picks the
 * dialog and orderActionButtons builds the buttons. For reservations, the dialog depends on a
 * linked order and the write right, while the buttons depend on the reservation and the user. The
 * helpers build small models and reduce button lists to their actions, so that a comparison covers
 * order as well as presence.
 */
#include "features/assembly_plan/utils/assembly_plan_action_menu.h"

#include "support/order_record_samples.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quorvalin;

namespace {

using Menu = AssemblyPlanActionMenu::OrderRights;
using Action = AssemblyPlanAction;
using Style = AssemblyPlanActionStyle;

// Only the number of entries in `planned` decides the shape. None leaves the planning fields as
// newOrderFields set them, one sets the date alone, and two or more set the date and the key list.
// The date itself is fixed and is not derived from the keys.
Order menuOrder(OrderStatus status, QStringList planned)
{
    Order::Fields f = test::newOrderFields();
    f.status = status;
    if (!planned.isEmpty()) {
        f.plannedAssemblyDate = LocalDateTime(2026, 3, 9, 21, 0, 0, 0, 0, true);
        f.plannedAssemblyDateKeys = planned.size() > 1 ? planned : QStringList();
    }
    return Order(f);
}

// Without `keys` the reservation has only its anchor day, 2026-03-10, which is the one-day form
// used by the label tests.
AssemblyReservation menuReservation(AssemblyReservationType type, bool delivered, QStringList keys = {})
{
    AssemblyReservation::Fields f;
    f.id = QStringLiteral("r1");
    f.reservationDate = QStringLiteral("2026-03-10");
    f.reservationDateKeys = keys;
    f.type = type;
    f.isDelivered = delivered;
    return AssemblyReservation(f);
}

// Keeps the order of the buttons, so a list with the right actions in the wrong places fails too.
std::vector<Action> actionsOf(const std::vector<AssemblyPlanActionButton> &buttons)
{
    std::vector<Action> actions;
    for (const AssemblyPlanActionButton &button : buttons)
        actions.push_back(button.action);
    return actions;
}

// Returns the first match, or null when the action is not offered. The pointer refers into
// `buttons`, so that vector must outlive it and stay unchanged while it is used.
const AssemblyPlanActionButton *buttonFor(const std::vector<AssemblyPlanActionButton> &buttons, Action action)
{
    for (const AssemblyPlanActionButton &button : buttons)
        if (button.action == action)
            return &button;
    return nullptr;
}

TEST(AssemblyPlanActionMenuTest, TheOrderDialogFollowsTheRights)
{
    struct Case {
        Menu rights;
        AssemblyPlanActionMenu::OrderDialog expected;
    };
    using D = AssemblyPlanActionMenu::OrderDialog;
    // The rights are listed as open detail, set date, clear date. Either date right is enough for
    // OrderActions, even when the detail may not be opened; the right to open alone gives
    // LinkedOrder, and no right gives None.
    const Case cases[] = {
        {{true, true, true}, D::OrderActions},
        {{false, true, false}, D::OrderActions},
        {{false, false, true}, D::OrderActions},
        {{true, false, false}, D::LinkedOrder},
        {{false, false, false}, D::None},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AssemblyPlanActionMenu::orderDialog(c.rights), c.expected)
            << c.rights.mayOpenDetail << c.rights.maySetDate << c.rights.mayClearDate;
}

TEST(AssemblyPlanActionMenuTest, TheOrderButtonsFollowTheRightsAndTheOrdersDays)
{
    struct Case {
        const char *name;
        Menu rights;
        QStringList planned;
        std::vector<Action> expected;
        const char *dateKey;
        const char *daysKey;
    };
    // SpreadAcrossDays appears only in rows that have both a planned day and the right to set the
    // date, and its label changes from "spread" to "edit" once there are two days. The last row
    // has a day but no right to set it, so PickDate and SpreadAcrossDays are both gone while
    // ClearDate stays. A nullptr label belongs to a button that the row does not expect.
    const Case cases[] = {
        {"no date yet: set only", {true, true, false}, {}, {Action::OpenDetail, Action::PickDate, Action::Cancel},
         "order_set_assembly_date_action", nullptr},
        {"one day", {true, true, true}, {QStringLiteral("2026-03-10")},
         {Action::OpenDetail, Action::PickDate, Action::SpreadAcrossDays, Action::ClearDate, Action::Cancel},
         "order_change_assembly_date_action", "assembly_plan_spread_across_days_action"},
        {"several days", {true, true, true}, {QStringLiteral("2026-03-10"), QStringLiteral("2026-03-11")},
         {Action::OpenDetail, Action::PickDate, Action::SpreadAcrossDays, Action::ClearDate, Action::Cancel},
         "order_change_assembly_date_action", "assembly_plan_edit_assembly_days_action"},
        {"may not open the detail", {false, true, true}, {QStringLiteral("2026-03-10")},
         {Action::PickDate, Action::SpreadAcrossDays, Action::ClearDate, Action::Cancel}, "order_change_assembly_date_action",
         "assembly_plan_spread_across_days_action"},
        {"clear without set", {true, false, true}, {QStringLiteral("2026-03-10")}, {Action::OpenDetail, Action::ClearDate, Action::Cancel},
         nullptr, nullptr},
    };
    for (const Case &c : cases) {
        const std::vector<AssemblyPlanActionButton> buttons =
            AssemblyPlanActionMenu::orderActionButtons(menuOrder(OrderStatus::approved, c.planned), c.rights);
        EXPECT_EQ(actionsOf(buttons), c.expected) << c.name;
        // The list comparison above already decides whether a button should be there. These
        // lookups check label and style only for those found, so an absent button is not
        // dereferenced.
        if (const AssemblyPlanActionButton *date = buttonFor(buttons, Action::PickDate)) {
            EXPECT_EQ(date->labelKey, QString::fromLatin1(c.dateKey)) << c.name;
            EXPECT_FALSE(date->titleCase) << c.name;
            EXPECT_EQ(date->style, Style::Secondary) << c.name;
        }
        if (const AssemblyPlanActionButton *days = buttonFor(buttons, Action::SpreadAcrossDays)) {
            EXPECT_EQ(days->labelKey, QString::fromLatin1(c.daysKey)) << c.name;
        }
        if (const AssemblyPlanActionButton *clear = buttonFor(buttons, Action::ClearDate)) {
            EXPECT_EQ(clear->style, Style::Destructive) << c.name;
            EXPECT_FALSE(clear->titleCase) << c.name;
        }
        if (const AssemblyPlanActionButton *open = buttonFor(buttons, Action::OpenDetail)) {
            EXPECT_EQ(open->style, Style::Primary) << c.name;
        }
        // Cancel closes the list in every row, whatever the rights are.
        EXPECT_EQ(buttons.back().labelKey, QStringLiteral("cancel")) << c.name;
    }
}

TEST(AssemblyPlanActionMenuTest, TheOrderRightsFollowTheUserAndTheOrderState)
{
    const AppUser viewer(QStringLiteral("u1"), QStringLiteral("Ayşe"), QStringLiteral("a@x.com"));
    // copyWith returns a new user, so `viewer` itself stays without flags and can serve as the row
    // without rights.
    const AppUser manager = viewer.copyWith({.isManager = true});
    const AppUser approver = viewer.copyWith({.approveOrders = true});
    struct Case {
        const char *name;
        std::optional<AppUser> user;
        Order order;
        bool maySet;
        bool mayClear;
    };
    // Setting a date takes a planner and an approved order; clearing also takes a date to clear.
    // So the manager gets true/false on an approved order without a date and true/true once it has
    // one, but false/false when the order is pending or cancelled.
    const Case cases[] = {
        {"manager, approved without date", manager, menuOrder(OrderStatus::approved, {}), true, false},
        {"manager, approved with date", manager, menuOrder(OrderStatus::approved, {QStringLiteral("2026-03-10")}), true, true},
        {"approver, approved with date", approver, menuOrder(OrderStatus::approved, {QStringLiteral("2026-03-10")}), true, true},
        {"viewer, approved with date", viewer, menuOrder(OrderStatus::approved, {QStringLiteral("2026-03-10")}), false, false},
        {"manager, pending", manager, menuOrder(OrderStatus::pendingApproval, {}), false, false},
        {"manager, cancelled with date", manager, menuOrder(OrderStatus::cancelled, {QStringLiteral("2026-03-10")}), false, false},
        {"signed out", std::nullopt, menuOrder(OrderStatus::approved, {QStringLiteral("2026-03-10")}), false, false},
    };
    for (const Case &c : cases) {
        const Menu rights = AssemblyPlanActionMenu::orderRights(c.order, c.user);
        EXPECT_EQ(rights.maySetDate, c.maySet) << c.name;
        EXPECT_EQ(rights.mayClearDate, c.mayClear) << c.name;
        // The table does not state the right to open the detail. Without a date right the dialog
        // may therefore be LinkedOrder or None, and only OrderActions can be ruled out here.
        if (!c.maySet && !c.mayClear) {
            EXPECT_NE(AssemblyPlanActionMenu::orderDialog(rights), AssemblyPlanActionMenu::OrderDialog::OrderActions) << c.name;
        }
    }
}

// Runs orderRights and orderDialog together, which pins down the right to open the detail that the
// previous test leaves open.
TEST(AssemblyPlanActionMenuTest, TheDialogOfAnOrderEntryFollowsWhatTheUserMayDo)
{
    const AppUser outsider(QStringLiteral("u1"), QStringLiteral("Ayşe"), QStringLiteral("a@x.com"));
    // Differs from `outsider` by viewAllRecords alone, so that flag accounts for the step from
    // None to LinkedOrder.
    const AppUser reader = outsider.copyWith({.viewAllRecords = true});
    const AppUser manager = outsider.copyWith({.isManager = true});
    using D = AssemblyPlanActionMenu::OrderDialog;
    struct Case {
        const char *name;
        std::optional<AppUser> user;
        Order order;
        D expected;
    };
    const Order planned = menuOrder(OrderStatus::approved, {QStringLiteral("2026-03-10")});
    // The last two rows use the same manager as the first. A cancelled or pending order takes away
    // the date rights but not the right to open it, so the dialog falls back to LinkedOrder.
    const Case cases[] = {
        {"manager plans", manager, planned, D::OrderActions},
        {"reader may only open it", reader, planned, D::LinkedOrder},
        {"outsider gets nothing", outsider, planned, D::None},
        {"signed out gets nothing", std::nullopt, planned, D::None},
        {"manager, cancelled order: only the detail", manager, menuOrder(OrderStatus::cancelled, {QStringLiteral("2026-03-10")}),
         D::LinkedOrder},
        {"manager, pending order: only the detail", manager, menuOrder(OrderStatus::pendingApproval, {}), D::LinkedOrder},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AssemblyPlanActionMenu::orderDialog(AssemblyPlanActionMenu::orderRights(c.order, c.user)), c.expected) << c.name;
}

TEST(AssemblyPlanActionMenuTest, ALinkedOrderWinsOverTheReservationsOwnActions)
{
    struct Case {
        bool linked;
        bool canWrite;
        AssemblyPlanActionMenu::ReservationDialog expected;
    };
    using D = AssemblyPlanActionMenu::ReservationDialog;
    // With a linked order the write right makes no difference. It counts only for an entry without
    // a link, where it decides between the reservation's own actions and no dialog.
    const Case cases[] = {
        {true, true, D::LinkedOrder},
        {true, false, D::LinkedOrder},
        {false, true, D::ReservationActions},
        {false, false, D::None},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AssemblyPlanActionMenu::reservationDialog(c.linked, c.canWrite), c.expected) << c.linked << c.canWrite;
}

// Uses a manager and a delivered reservation, the combination that gives a placeholder its
// delivered button, so the missing buttons come from the type and not from the user.
TEST(AssemblyPlanActionMenuTest, ADayBlockOffersNeitherLinkNorDelivered)
{
    const AppUser manager = AppUser(QStringLiteral("u1"), QStringLiteral("Ayşe"), QStringLiteral("a@x.com")).copyWith({.isManager = true});
    const std::vector<AssemblyPlanActionButton> buttons =
        AssemblyPlanActionMenu::reservationActionButtons(menuReservation(AssemblyReservationType::DayBlock, true), manager);
    EXPECT_EQ(actionsOf(buttons), (std::vector<Action>{Action::Edit, Action::SpreadAcrossDays, Action::Delete, Action::Cancel}));
    EXPECT_EQ(buttons.front().labelKey, QStringLiteral("assembly_plan_edit_action"));
    // Index 2 is Delete, as the list comparison above has fixed.
    EXPECT_EQ(buttons.at(2).style, Style::Destructive);
}

TEST(AssemblyPlanActionMenuTest, TheDaysButtonOfAReservationNamesItsDays)
{
    const std::vector<AssemblyPlanActionButton> one =
        AssemblyPlanActionMenu::reservationActionButtons(menuReservation(AssemblyReservationType::DayBlock, false), std::nullopt);
    // The two days leave out 2026-03-11, so the "edit days" label does not depend on the days
    // being consecutive. Neither reservation is given a user, and the days button is still
    // expected.
    const std::vector<AssemblyPlanActionButton> several = AssemblyPlanActionMenu::reservationActionButtons(
        menuReservation(AssemblyReservationType::DayBlock, false, {QStringLiteral("2026-03-10"), QStringLiteral("2026-03-12")}),
        std::nullopt);
    EXPECT_EQ(buttonFor(one, Action::SpreadAcrossDays)->labelKey, QStringLiteral("assembly_plan_spread_across_days_action"));
    EXPECT_EQ(buttonFor(several, Action::SpreadAcrossDays)->labelKey, QStringLiteral("assembly_plan_edit_days_action"));
}

TEST(AssemblyPlanActionMenuTest, APlaceholderOffersTheLinkAndTheDeliveredMarkForTheWriteRight)
{
    const AppUser viewer(QStringLiteral("u1"), QStringLiteral("Ayşe"), QStringLiteral("a@x.com"));
    const AppUser manager = viewer.copyWith({.isManager = true});
    struct Case {
        const char *name;
        std::optional<AppUser> user;
        bool delivered;
        std::vector<Action> expected;
        const char *deliveredKey;
    };
    // The write right decides only about ToggleDelivered: the viewer's reservation is delivered,
    // yet that button is missing while Edit, SpreadAcrossDays and Delete remain. Keeping those
    // from a user who may not write is up to reservationDialog, which answers None for an unlinked
    // entry. The delivered state changes just the label, from "mark" to "unmark".
    const Case cases[] = {
        {"manager, open", manager, false,
         {Action::LinkOrder, Action::ToggleDelivered, Action::Edit, Action::SpreadAcrossDays, Action::Delete, Action::Cancel},
         "assembly_plan_mark_delivered_action"},
        {"manager, delivered", manager, true,
         {Action::LinkOrder, Action::ToggleDelivered, Action::Edit, Action::SpreadAcrossDays, Action::Delete, Action::Cancel},
         "assembly_plan_unmark_delivered_action"},
        {"viewer", viewer, true, {Action::LinkOrder, Action::Edit, Action::SpreadAcrossDays, Action::Delete, Action::Cancel}, nullptr},
    };
    for (const Case &c : cases) {
        const std::vector<AssemblyPlanActionButton> buttons =
            AssemblyPlanActionMenu::reservationActionButtons(menuReservation(AssemblyReservationType::Placeholder, c.delivered), c.user);
        EXPECT_EQ(actionsOf(buttons), c.expected) << c.name;
        // The first button is LinkOrder in each row, so the link to an order is the primary action
        // of a placeholder with or without the write right.
        EXPECT_EQ(buttons.front().style, Style::Primary) << c.name;
        if (const AssemblyPlanActionButton *delivered = buttonFor(buttons, Action::ToggleDelivered)) {
            EXPECT_EQ(delivered->labelKey, QString::fromLatin1(c.deliveredKey)) << c.name;
        }
    }
}

// The list takes no arguments, so it is the same for every user and order; whether it applies is
// decided beforehand by the dialog choice.
TEST(AssemblyPlanActionMenuTest, TheLinkedOrderDialogOpensOrCancels)
{
    const std::vector<AssemblyPlanActionButton> buttons = AssemblyPlanActionMenu::linkedOrderButtons();
    EXPECT_EQ(actionsOf(buttons), (std::vector<Action>{Action::OpenDetail, Action::Cancel}));
    EXPECT_EQ(buttons.front().style, Style::Primary);
    EXPECT_EQ(buttons.back().style, Style::Secondary);
}

} // namespace
