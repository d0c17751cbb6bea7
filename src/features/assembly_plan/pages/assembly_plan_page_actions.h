#pragma once

#include "features/assembly_plan/models/assembly_reservation.h"
#include "features/orders/models/order.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace quorvalin {

class AssemblyPlanController;

// What a tap on a plan entry, a day's closed-day card or a day's add button leads to: the order
// actions, the linked-order dialog, the reservation actions or the reservation form, each with
// only what the signed-in user may do. Every change goes through the controller.
namespace AssemblyPlanPageActions {

QCoro::Task<void> createReservation(QQuickItem *context, AssemblyPlanController *controller, QString dateKey, bool isDark);
QCoro::Task<void> openReservationActions(bool canWrite, QQuickItem *context, AssemblyPlanController *controller, bool isDark,
                                         AssemblyReservation reservation);

} // namespace AssemblyPlanPageActions

namespace AssemblyPlanPageOrderActions {

QCoro::Task<void> openOrderActions(QQuickItem *context, AssemblyPlanController *controller, Order order);
// Completes at once when the user may not open the order.
QCoro::Task<void> showLinkedOrderDialog(QQuickItem *context, AssemblyPlanController *controller, Order order);

} // namespace AssemblyPlanPageOrderActions

// The plan page's way into the actions from QML: entries are named by id and looked up in the
// process-wide controller; each flow runs detached and its failures reach the error handler.
class AssemblyPlanActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit AssemblyPlanActions(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE void openOrderActions(QQuickItem *context, const QString &orderId);
    Q_INVOKABLE void openReservationActions(QQuickItem *context, const QString &reservationId, bool canWrite, bool isDark);
    Q_INVOKABLE void createReservation(QQuickItem *context, const QString &dateKey, bool isDark);
};

} // namespace quorvalin
