#pragma once

#include "features/assembly_plan/models/assembly_reservation.h"
#include "features/auth/models/app_user.h"
#include "features/orders/models/order.h"

#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

namespace quorvalin {

// What a button of a plan dialog does; the dialogs name their buttons by these values.
enum class AssemblyPlanAction { OpenDetail, PickDate, SpreadAcrossDays, ClearDate, LinkOrder, ToggleDelivered, Edit, Delete, Cancel };

enum class AssemblyPlanActionStyle { Primary, Secondary, Destructive };

struct AssemblyPlanActionButton {
    AssemblyPlanAction action = AssemblyPlanAction::Cancel;
    QString labelKey;
    AssemblyPlanActionStyle style = AssemblyPlanActionStyle::Secondary;
    // False: the label is shown as the text table holds it.
    bool titleCase = true;

    bool operator==(const AssemblyPlanActionButton &other) const = default;
};

// Which dialog a tap on a plan entry opens and which buttons it offers, from the user's rights
// and the entry's state. Pure; the dialogs draw what these answer.
namespace AssemblyPlanActionMenu {

struct OrderRights {
    bool mayOpenDetail = false;
    bool maySetDate = false;
    bool mayClearDate = false;

    bool operator==(const OrderRights &other) const = default;
};

enum class OrderDialog { OrderActions, LinkedOrder, None };
enum class ReservationDialog { LinkedOrder, ReservationActions, None };

OrderRights orderRights(const Order &order, const std::optional<AppUser> &user);
// The order actions while the date may change; else the linked-order dialog when the order may
// be opened; else nothing.
OrderDialog orderDialog(const OrderRights &rights);
std::vector<AssemblyPlanActionButton> orderActionButtons(const Order &order, const OrderRights &rights);
// Open the order, Cancel.
std::vector<AssemblyPlanActionButton> linkedOrderButtons();

// A reservation linked to a loaded order opens that order's dialog whatever the rights.
ReservationDialog reservationDialog(bool hasLoadedLinkedOrder, bool canWrite);
std::vector<AssemblyPlanActionButton> reservationActionButtons(const AssemblyReservation &reservation,
                                                               const std::optional<AppUser> &user);

// For the dialogs: {action, labelKey, style, titleCase} per button, as ints and texts.
QVariantList toVariantList(const std::vector<AssemblyPlanActionButton> &buttons);

} // namespace AssemblyPlanActionMenu

} // namespace quorvalin
