#pragma once

#include "common/widgets/app_popup_presentation.h"
#include "features/assembly_plan/models/assembly_plan_reservation_form_result.h"
#include "features/assembly_plan/models/assembly_reservation.h"
#include "features/orders/models/order.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

class QQuickItem;

namespace quorvalin {

// The sheet that creates a reservation or a day block, gives a candidate order its days, or
// edits a reservation. It only collects input; the actions store it.
class AssemblyPlanReservationForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    inline static const QString kSheetUrl =
        QStringLiteral("qrc:/qt/qml/Quorvalin/features/assembly_plan/widgets/AssemblyPlanReservationFormSheet.qml");
    static constexpr double kBottomSheetMaxRatio = 0.7;

    explicit AssemblyPlanReservationForm(QObject *parent = nullptr) : QObject(parent) {}

    static AppPopupPresentation *present(QQuickItem *context, const QString &dateKey, bool isDark, const std::vector<Order> &orders,
                                         const std::optional<AssemblyReservation> &initialReservation);

    // For QML callers (tests, previews): orders and the reservation as QVariant values of Order
    // and AssemblyReservation (an invalid reservation: creating).
    Q_INVOKABLE QObject *showForm(QQuickItem *context, const QString &dateKey, bool isDark, const QVariantList &orders,
                                  const QVariant &initialReservation);
};

// The form's result, or none when it closed without saving.
QCoro::Task<std::optional<AssemblyPlanReservationFormResult>>
showAssemblyPlanReservationForm(QQuickItem *context, QString dateKey, bool isDark, std::vector<Order> orders,
                                std::optional<AssemblyReservation> initialReservation = std::nullopt);

} // namespace quorvalin
