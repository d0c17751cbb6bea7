/*
 * Opens the reservation form in a sheet and turns what it closed with into a typed result. The
 * input lives in an AssemblyPlanReservationFormState that is passed to the QML content, and the
 * candidate orders come along as ready-made rows. QML callers enter through showForm, which
 * unpacks their variants first, while C++ callers await the coroutine. Both meet in present.
 */
#include "features/assembly_plan/widgets/assembly_plan_reservation_form.h"

#include "common/widgets/app_popup_presenter.h"
#include "core/stores/app_settings.h"
#include "features/assembly_plan/utils/assembly_plan_order_rows.h"
#include "features/assembly_plan/widgets/assembly_kit_sheet.h"
#include "features/assembly_plan/widgets/assembly_plan_reservation_form_state.h"

#include <QUrl>
#include <QVariantMap>

namespace quorvalin {

// dateKey matters only for a new entry; with an initial reservation the state takes its days from
// there.
AppPopupPresentation *AssemblyPlanReservationForm::present(QQuickItem *context, const QString &dateKey, bool isDark,
                                                           const std::vector<Order> &orders,
                                                           const std::optional<AssemblyReservation> &initialReservation)
{
    // The sheet's content takes it over (keepWith); until then it would leak with a failed
    // presentation, so it waits with context.
    auto *state = new AssemblyPlanReservationFormState(dateKey, initialReservation, context);
    // Only the bottom sheet differs from the defaults, with 0.7 instead of 0.85.
    AssemblyKitSheetOptions options;
    options.bottomSheetMainAxisMaxRatio = kBottomSheetMaxRatio;
    return presentAssemblyKitSheet(context, QUrl(kSheetUrl),
                                   {{QStringLiteral("form"), QVariant::fromValue<QObject *>(state)},
                                    {QStringLiteral("isDark"), isDark},
                                    {QStringLiteral("orderRows"),
                                     AssemblyPlanOrderRows::unscheduledRows(orders, AppSettings::instance().numberLangCode())}},
                                   options);
}

QObject *AssemblyPlanReservationForm::showForm(QQuickItem *context, const QString &dateKey, bool isDark, const QVariantList &orders,
                                               const QVariant &initialReservation)
{
    std::vector<Order> candidates;
    // The exact type check is what makes the cast of the raw data valid; values of other types are
    // skipped.
    for (const QVariant &value : orders)
        if (value.metaType() == QMetaType::fromType<Order>())
            candidates.push_back(*static_cast<const Order *>(value.constData()));
    // Stays empty for anything but an AssemblyReservation, and the form then opens for a new
    // entry.
    std::optional<AssemblyReservation> reservation;
    if (initialReservation.metaType() == QMetaType::fromType<AssemblyReservation>())
        reservation = *static_cast<const AssemblyReservation *>(initialReservation.constData());
    return AppPopupPresenter::forScript(context, [&]() -> QObject * { return present(context, dateKey, isDark, candidates, reservation); });
}

QCoro::Task<std::optional<AssemblyPlanReservationFormResult>>
showAssemblyPlanReservationForm(QQuickItem *context, QString dateKey, bool isDark, std::vector<Order> orders,
                                std::optional<AssemblyReservation> initialReservation)
{
    AppPopupPresentation *presentation = AssemblyPlanReservationForm::present(context, dateKey, isDark, orders, initialReservation);
    auto waiting = AppPopupPresenter::finished(presentation);
    const QVariant result = co_await waiting;
    // Reads back the map that saveResult or assignResult made.
    co_return AssemblyPlanReservationFormResult::fromVariant(result);
}

} // namespace quorvalin
