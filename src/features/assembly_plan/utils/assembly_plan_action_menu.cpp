/*
 * Works out which dialog a plan entry opens and which buttons it holds, without keeping any state.
 * For an order, orderRights gathers the policy answers once, and orderDialog and
 * orderActionButtons both decide from them. For a reservation, reservationDialog makes the choice
 * and reservationActionButtons builds the list. Buttons come in display order with Cancel last,
 * and toVariantList turns them into plain values for the dialogs.
 */
#include "features/assembly_plan/utils/assembly_plan_action_menu.h"

#include "features/assembly_plan/utils/assembly_plan_policy.h"
#include "features/assembly_plan/utils/order_assembly_occupancy.h"
#include "features/assembly_plan/utils/reservation_assembly_occupancy.h"
#include "features/orders/utils/order_logistics_policy.h"

#include <QVariantMap>

namespace quorvalin::AssemblyPlanActionMenu {

namespace {

// The key is passed on as it is and not translated here. Title case is the default; the buttons
// that set, change or clear an order's date turn it off.
AssemblyPlanActionButton menuButton(AssemblyPlanAction action, const char *key, AssemblyPlanActionStyle style, bool titleCase = true)
{
    AssemblyPlanActionButton button;
    button.action = action;
    button.labelKey = QString::fromLatin1(key);
    button.style = style;
    button.titleCase = titleCase;
    return button;
}

AssemblyPlanActionButton cancelButton()
{
    return menuButton(AssemblyPlanAction::Cancel, "cancel", AssemblyPlanActionStyle::Secondary);
}

} // namespace

OrderRights orderRights(const Order &order, const std::optional<AppUser> &user)
{
    OrderRights rights;
    rights.mayOpenDetail = AssemblyPlanPolicy::canOpenOrderDetail(order, user);
    rights.maySetDate = OrderLogisticsPolicy::canSetAssemblyDate(order, user);
    rights.mayClearDate = OrderLogisticsPolicy::canClearAssemblyDate(order, user);
    return rights;
}

OrderDialog orderDialog(const OrderRights &rights)
{
    // Tested first because the order actions include opening the order where that is allowed. The
    // linked-order dialog is left for users who may open the order but not touch its date.
    if (rights.maySetDate || rights.mayClearDate)
        return OrderDialog::OrderActions;
    if (rights.mayOpenDetail)
        return OrderDialog::LinkedOrder;
    return OrderDialog::None;
}

std::vector<AssemblyPlanActionButton> orderActionButtons(const Order &order, const OrderRights &rights)
{
    // With all three rights, an order without a date gets open, pick date and cancel; once it has
    // a date, spreading and clearing join them, which makes five.
    const bool hasDate = order.plannedAssemblyDate().has_value();
    std::vector<AssemblyPlanActionButton> buttons;
    if (rights.mayOpenDetail)
        buttons.push_back(menuButton(AssemblyPlanAction::OpenDetail, "assembly_plan_open_order_action", AssemblyPlanActionStyle::Primary));
    if (rights.maySetDate)
        buttons.push_back(menuButton(AssemblyPlanAction::PickDate,
                                     hasDate ? "order_change_assembly_date_action" : "order_set_assembly_date_action",
                                     AssemblyPlanActionStyle::Secondary, false));
    // Spreading starts from an existing date, so the right to set one is not enough.
    if (rights.maySetDate && hasDate)
        buttons.push_back(menuButton(AssemblyPlanAction::SpreadAcrossDays,
                                     OrderAssemblyOccupancy::isMultiDay(order) ? "assembly_plan_edit_assembly_days_action"
                                                                               : "assembly_plan_spread_across_days_action",
                                     AssemblyPlanActionStyle::Secondary));
    if (rights.mayClearDate && hasDate)
        buttons.push_back(menuButton(AssemblyPlanAction::ClearDate, "order_clear_assembly_date_action",
                                     AssemblyPlanActionStyle::Destructive, false));
    buttons.push_back(cancelButton());
    return buttons;
}

std::vector<AssemblyPlanActionButton> linkedOrderButtons()
{
    return {menuButton(AssemblyPlanAction::OpenDetail, "assembly_plan_open_order_action", AssemblyPlanActionStyle::Primary),
            cancelButton()};
}

ReservationDialog reservationDialog(bool hasLoadedLinkedOrder, bool canWrite)
{
    if (hasLoadedLinkedOrder)
        return ReservationDialog::LinkedOrder;
    // This is where the right to write is asked for; reservationActionButtons does not check it
    // again.
    if (canWrite)
        return ReservationDialog::ReservationActions;
    return ReservationDialog::None;
}

// Edit, spread and delete are added without asking for rights, so call this only after
// reservationDialog has answered ReservationActions. The user is needed just for the delivered
// button.
std::vector<AssemblyPlanActionButton> reservationActionButtons(const AssemblyReservation &reservation,
                                                               const std::optional<AppUser> &user)
{
    std::vector<AssemblyPlanActionButton> buttons;
    if (reservation.isPlaceholder())
        buttons.push_back(menuButton(AssemblyPlanAction::LinkOrder, "assembly_plan_link_order_action", AssemblyPlanActionStyle::Primary));
    if (AssemblyPlanPolicy::canMarkReservationDelivered(reservation, user)) {
        // Only a placeholder can show the unmark label; for another type the flag is ignored and
        // the label stays on marking.
        const bool delivered = reservation.isPlaceholder() && reservation.isDelivered();
        buttons.push_back(menuButton(AssemblyPlanAction::ToggleDelivered,
                                     delivered ? "assembly_plan_unmark_delivered_action" : "assembly_plan_mark_delivered_action",
                                     AssemblyPlanActionStyle::Secondary));
    }
    buttons.push_back(menuButton(AssemblyPlanAction::Edit, "assembly_plan_edit_action", AssemblyPlanActionStyle::Secondary));
    buttons.push_back(menuButton(AssemblyPlanAction::SpreadAcrossDays,
                                 ReservationAssemblyOccupancy::isMultiDay(reservation) ? "assembly_plan_edit_days_action"
                                                                                       : "assembly_plan_spread_across_days_action",
                                 AssemblyPlanActionStyle::Secondary));
    buttons.push_back(menuButton(AssemblyPlanAction::Delete, "assembly_plan_delete_action", AssemblyPlanActionStyle::Destructive));
    buttons.push_back(cancelButton());
    return buttons;
}

// The enums travel as their numbers, from 0 for OpenDetail to 8 for Cancel, so reordering their
// values changes what the dialogs receive.
QVariantList toVariantList(const std::vector<AssemblyPlanActionButton> &buttons)
{
    QVariantList list;
    for (const AssemblyPlanActionButton &button : buttons)
        list.append(QVariantMap{{QStringLiteral("action"), static_cast<int>(button.action)},
                                {QStringLiteral("labelKey"), button.labelKey},
                                {QStringLiteral("style"), static_cast<int>(button.style)},
                                {QStringLiteral("titleCase"), button.titleCase}});
    return list;
}

} // namespace quorvalin::AssemblyPlanActionMenu
