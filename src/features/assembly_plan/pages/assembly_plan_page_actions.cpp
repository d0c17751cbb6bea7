/*
 * Turns taps on the plan page into dialogs, pickers and forms, and passes their answers to the
 * controller. The AssemblyPlanActions methods look up the tapped entry by id and start a detached
 * coroutine with a copy of it. That coroutine asks the action menu rules which dialog fits the
 * user's rights, waits for the answer and runs the matching step. Controller and screen are held
 * weakly, because either can disappear during a wait: the controller is tested again before a
 * save, and the screen before a form or sheet opens after loading.
 */
#include "features/assembly_plan/pages/assembly_plan_page_actions.h"

#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "features/assembly_plan/controllers/assembly_plan_controller.h"
#include "features/assembly_plan/pages/assembly_plan_order_actions_dialog_body.h"
#include "features/assembly_plan/utils/assembly_plan_action_menu.h"
#include "features/assembly_plan/utils/assembly_plan_item_display.h"
#include "features/assembly_plan/utils/assembly_plan_policy.h"
#include "features/assembly_plan/utils/reservation_assembly_occupancy.h"
#include "features/assembly_plan/widgets/assembly_kit_actions_dialog.h"
#include "features/assembly_plan/widgets/assembly_plan_link_order_sheet.h"
#include "features/assembly_plan/widgets/assembly_plan_occupancy_picker.h"
#include "features/assembly_plan/widgets/assembly_plan_reservation_form.h"
#include "features/auth/controllers/auth_controller.h"

#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QVariantMap>

#include <algorithm>

namespace quorvalin {

namespace {

// Read anew at each use instead of being kept, so the rights follow whoever is signed in when a
// dialog is built.
std::optional<AppUser> planActionsUser()
{
    return AuthController::instance().currentUser();
}

// The buttons body gets a plain list here, while openOrderActions gives the same body a
// dialogState object instead.
QVariantMap buttonsBody(const std::vector<AssemblyPlanActionButton> &buttons)
{
    return {{QStringLiteral("buttons"), AssemblyPlanActionMenu::toVariantList(buttons)}};
}

std::optional<AssemblyPlanAction> chosenAction(const QVariant &result)
{
    // A number from QML may arrive as int or double, so 2 and 2.0 both give the action with value
    // 2. The type test matters because toInt turns an empty QVariant into 0, which would pass for
    // a real action when the dialog was dismissed.
    if (result.userType() != QMetaType::Int && result.userType() != QMetaType::Double)
        return std::nullopt;
    return static_cast<AssemblyPlanAction>(result.toInt());
}

// Whether the plan screen that started a flow is still shown: the page's own isShown when the
// context or one of its ancestors declares one, else that the context is still in a window.
class PlanScreenGuard {
public:
    explicit PlanScreenGuard(QQuickItem *context) : m_context(context)
    {
        // Walks from the context up through its parents and stops at the nearest item that
        // declares isShown. indexOfProperty answers -1 for an item without it, so the index 0 is
        // also a hit.
        for (QQuickItem *item = context; item; item = item->parentItem())
            if (item->metaObject()->indexOfProperty("isShown") >= 0) {
                m_page = item;
                break;
            }
    }

    // Null once the item has been destroyed, so callers that go on after a wait must test it or
    // isShown first.
    QQuickItem *context() const { return m_context; }
    bool isShown() const
    {
        // A destroyed context counts as not shown, even if the page item found above it still
        // exists.
        if (!m_context)
            return false;
        if (m_page)
            return m_page->property("isShown").toBool();
        // Reached when no ancestor declared isShown, or when the one that did has been destroyed.
        // An item taken out of its scene has no window.
        return m_context->window() != nullptr;
    }

private:
    QPointer<QQuickItem> m_context;
    QPointer<QObject> m_page;
};

QCoro::Task<void> spreadReservationDays(PlanScreenGuard screen, QPointer<AssemblyPlanController> plan, AssemblyReservation reservation)
{
    auto picking = showAssemblyPlanOccupancyPicker(screen.context(), ReservationAssemblyOccupancy::dateKeys(reservation),
                                                   LabelTranslation::translateTitleCase(QStringLiteral("assembly_plan_select_days_title")));
    const std::optional<QStringList> picked = co_await picking;
    // Only the controller is tested here: the save opens nothing on the screen, so it goes ahead
    // even if the page was left meanwhile.
    if (!picked || !plan)
        co_return;
    auto saving = plan->setReservationOccupancy(*picked, reservation);
    co_await saving;
}

QCoro::Task<void> editPlanReservation(PlanScreenGuard screen, QPointer<AssemblyPlanController> plan, bool isDark,
                                      AssemblyReservation reservation)
{
    auto loading = plan->loadLinkableOrders(reservation);
    const std::vector<Order> orders = co_await loading;
    // The user may leave the page while the orders load, and the form needs a live context to open
    // on.
    if (!screen.isShown() || !plan)
        co_return;
    auto editing = showAssemblyPlanReservationForm(screen.context(), reservation.reservationDate(), isDark, orders, reservation);
    const std::optional<AssemblyPlanReservationFormResult> result = co_await editing;
    if (!result || !plan)
        co_return;
    // Naming the existing reservation marks this save as a change to it; createReservation leaves
    // that field unset.
    AssemblyPlanController::ReservationFormTarget target;
    target.existingReservation = reservation;
    // The reservation's own date is passed on unchanged, while the occupied days come from the
    // form.
    auto saving = plan->persistReservationForm(result->customerName, reservation.reservationDate(), result->occupiedDateKeys,
                                               result->note, result->tankInfoText, result->type, target);
    co_await saving;
}

QCoro::Task<void> linkPlanOrder(PlanScreenGuard screen, QPointer<AssemblyPlanController> plan, bool isDark, AssemblyReservation reservation)
{
    auto loading = plan->loadLinkableOrders();
    const std::vector<Order> orders = co_await loading;
    // Same reason as in editPlanReservation: the sheet opens on the screen after a wait.
    if (!screen.isShown() || !plan)
        co_return;
    auto choosing = showAssemblyPlanLinkOrderSheet(screen.context(), isDark, orders);
    const std::optional<Order> chosen = co_await choosing;
    // Without a chosen order nothing is linked and the reservation stays as it was.
    if (!chosen || !plan)
        co_return;
    auto linking = plan->linkOrderToReservation(*chosen, reservation);
    co_await linking;
}

} // namespace

namespace AssemblyPlanPageActions {

// dateKey is taken by value so that the coroutine keeps its own copy across the waits; a reference
// could outlive the caller's string.
QCoro::Task<void> createReservation(QQuickItem *context, AssemblyPlanController *controller, QString dateKey, bool isDark)
{
    const PlanScreenGuard screen(context);
    QPointer<AssemblyPlanController> plan(controller);
    if (!plan)
        co_return;
    auto loading = plan->loadLinkableOrders();
    const std::vector<Order> orders = co_await loading;
    // Loading may outlast the page, so both the screen and the controller are tested before the
    // form opens.
    if (!screen.isShown() || !plan)
        co_return;
    auto filling = showAssemblyPlanReservationForm(screen.context(), dateKey, isDark, orders);
    const std::optional<AssemblyPlanReservationFormResult> result = co_await filling;
    if (!result || !plan)
        co_return;
    AssemblyPlanController::ReservationFormTarget target;
    // The target names an order only when the form answered with an assignment. Otherwise it stays
    // empty and the save names neither an order nor an existing reservation.
    if (result->isAssignment)
        target.selectedOrderId = result->selectedOrderId;
    auto saving = plan->persistReservationForm(result->customerName, dateKey, result->occupiedDateKeys, result->note,
                                               result->tankInfoText, result->type, target);
    co_await saving;
}

QCoro::Task<void> openReservationActions(bool canWrite, QQuickItem *context, AssemblyPlanController *controller, bool isDark,
                                         AssemblyReservation reservation)
{
    // Built before the first wait, while the context is sure to have its parents for the search.
    const PlanScreenGuard screen(context);
    QPointer<AssemblyPlanController> plan(controller);
    if (!plan)
        co_return;
    // The order is looked up rather than judged by the id alone, so a reservation whose order the
    // controller does not find is treated as unlinked.
    const std::optional<Order> linked = plan->orderById(reservation.orderId());
    // Two facts choose the dialog: whether the linked order was found and whether the caller may
    // write. None ends the flow without showing anything.
    switch (AssemblyPlanActionMenu::reservationDialog(linked.has_value(), canWrite)) {
    case AssemblyPlanActionMenu::ReservationDialog::None:
        co_return;
    case AssemblyPlanActionMenu::ReservationDialog::LinkedOrder: {
        // A linked reservation is handled through its order, so the reservation actions below are
        // not offered for it.
        auto showing = AssemblyPlanPageOrderActions::showLinkedOrderDialog(context, controller, *linked);
        co_await showing;
        co_return;
    }
    case AssemblyPlanActionMenu::ReservationDialog::ReservationActions:
        break;
    }
    auto asking = showAssemblyKitActionsDialog(
        context, LabelTranslation::translateTitleCase(QStringLiteral("assembly_plan_reservation_actions_title")),
        QUrl(AssemblyKitActionsDialog::kButtonsBodyUrl),
        buttonsBody(AssemblyPlanActionMenu::reservationActionButtons(reservation, planActionsUser())));
    const QVariant answer = co_await asking;
    // A dismissed dialog gives no action and ends the flow here, as does a controller that went
    // away while the dialog was open.
    const std::optional<AssemblyPlanAction> action = chosenAction(answer);
    if (!action || !plan)
        co_return;
    switch (*action) {
    case AssemblyPlanAction::LinkOrder: {
        auto linking = linkPlanOrder(screen, plan, isDark, reservation);
        co_await linking;
        co_return;
    }
    case AssemblyPlanAction::ToggleDelivered: {
        // Passes the new state, not the old one. A placeholder already delivered gives !(true &&
        // true), so false clears the mark; a placeholder not yet delivered gives true. A
        // reservation that is no placeholder always gives true, whatever isDelivered says.
        auto marking = plan->setReservationDelivered(!(reservation.isPlaceholder() && reservation.isDelivered()), reservation);
        co_await marking;
        co_return;
    }
    case AssemblyPlanAction::Edit: {
        auto editing = editPlanReservation(screen, plan, isDark, reservation);
        co_await editing;
        co_return;
    }
    case AssemblyPlanAction::SpreadAcrossDays: {
        auto spreading = spreadReservationDays(screen, plan, reservation);
        co_await spreading;
        co_return;
    }
    case AssemblyPlanAction::Delete: {
        auto deleting = plan->deleteReservation(reservation.id());
        co_await deleting;
        co_return;
    }
    // An action that belongs to another dialog is dropped without a change.
    default:
        co_return;
    }
}

} // namespace AssemblyPlanPageActions

namespace AssemblyPlanPageOrderActions {

QCoro::Task<void> openOrderActions(QQuickItem *context, AssemblyPlanController *controller, Order order)
{
    // Worked out once, so the choice of dialog and the buttons inside it rest on the same rights.
    const AssemblyPlanActionMenu::OrderRights rights = AssemblyPlanActionMenu::orderRights(order, planActionsUser());
    switch (AssemblyPlanActionMenu::orderDialog(rights)) {
    case AssemblyPlanActionMenu::OrderDialog::None:
        co_return;
    case AssemblyPlanActionMenu::OrderDialog::LinkedOrder: {
        auto showing = showLinkedOrderDialog(context, controller, order);
        co_await showing;
        co_return;
    }
    case AssemblyPlanActionMenu::OrderDialog::OrderActions:
        break;
    }
    // The dialog's body takes it over (keepWith); until then it waits with context.
    auto *body = new AssemblyPlanOrderActionsDialogBody(order, rights, AssemblyPlanOrderActionsDialogBody::controllerOperations(controller),
                                                        context, context);
    AppPopupPresentation *presentation =
        AssemblyKitActionsDialog::present(context, AssemblyPlanItemDisplay::orderActionDialogTitle(order),
                                          QUrl(AssemblyKitActionsDialog::kButtonsBodyUrl),
                                          {{QStringLiteral("dialogState"), QVariant::fromValue<QObject *>(body)}});
    // The presentation exists only after present returns, so the body is joined to it here. Until
    // then isShown is false and trigger ignores taps.
    body->attach(presentation);
    // The result is not read, because the body runs the chosen steps itself; the wait just makes
    // this task last as long as the dialog.
    auto waiting = presentation->completion();
    co_await waiting;
}

QCoro::Task<void> showLinkedOrderDialog(QQuickItem *context, AssemblyPlanController *controller, Order order)
{
    // Checked here as well as in the menu rules because openReservationActions also leads here,
    // with an order whose rights it has not looked at.
    if (!AssemblyPlanPolicy::canOpenOrderDetail(order, planActionsUser()))
        co_return;
    const PlanScreenGuard screen(context);
    QPointer<AssemblyPlanController> plan(controller);
    auto asking = showAssemblyKitActionsDialog(context, AssemblyPlanItemDisplay::orderActionDialogTitle(order),
                                               QUrl(AssemblyKitActionsDialog::kButtonsBodyUrl),
                                               buttonsBody(AssemblyPlanActionMenu::linkedOrderButtons()));
    const QVariant answer = co_await asking;
    // An empty optional differs from OpenDetail, so a dismissed dialog returns here too. The
    // context is tested because the detail page opens from it.
    if (chosenAction(answer) != AssemblyPlanAction::OpenDetail || !plan || !screen.context())
        co_return;
    auto opening = plan->openOrderDetail(screen.context(), order);
    co_await opening;
}

} // namespace AssemblyPlanPageOrderActions

void AssemblyPlanActions::openOrderActions(QQuickItem *context, const QString &orderId)
{
    AssemblyPlanController &plan = AssemblyPlanController::instance();
    const std::optional<Order> order = plan.orderById(orderId);
    // An id the controller does not know, such as that of an order removed since the page was
    // drawn, leads to nothing.
    if (!order)
        return;
    DetachedTask::start(AssemblyPlanPageOrderActions::openOrderActions(context, &plan, *order));
}

void AssemblyPlanActions::openReservationActions(QQuickItem *context, const QString &reservationId, bool canWrite, bool isDark)
{
    AssemblyPlanController &plan = AssemblyPlanController::instance();
    const std::vector<AssemblyReservation> &reservations = plan.reservations();
    // A linear search by id over the controller's current list; an unknown id ends the call
    // without a dialog.
    const auto found = std::find_if(reservations.begin(), reservations.end(),
                                    [&](const AssemblyReservation &reservation) { return reservation.id() == reservationId; });
    if (found == reservations.end())
        return;
    // The coroutine takes the reservation by value, so a later change to the controller's list
    // cannot leave it with a dangling element.
    DetachedTask::start(AssemblyPlanPageActions::openReservationActions(canWrite, context, &plan, isDark, *found));
}

void AssemblyPlanActions::createReservation(QQuickItem *context, const QString &dateKey, bool isDark)
{
    // The controller's address and a copy of the key go into the coroutine, which outlives this
    // call.
    DetachedTask::start(AssemblyPlanPageActions::createReservation(context, &AssemblyPlanController::instance(), dateKey, isDark));
}

} // namespace quorvalin
