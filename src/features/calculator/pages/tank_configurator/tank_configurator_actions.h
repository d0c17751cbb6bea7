#pragma once

#include "features/auth/models/app_user.h"
#include "features/orders/models/order.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

class QQuickItem;

namespace quorvalin {

class RevisionRequestContext;

// The ways out of the configurator with a result: the price and quote page, the bill of
// materials, and in revision mode the revision request. Each checks after every wait that the
// calling view is still shown and stops quietly when it is not.
namespace TankConfiguratorActions {

// Opens the price and quote page when the signed-in user may configure, and waits until it
// closes. Without a registered page nothing opens and one debug line is written.
QCoro::Task<void> navigateToPriceAdjustment(QQuickItem *context);
QCoro::Task<void> navigateToPriceAdjustment(QQuickItem *context, std::optional<AppUser> user);
QCoro::Task<void> navigateToBomAndCost(QQuickItem *context);
// Does nothing while a submission runs. On success closes the configurator page around context
// (its finishRevisionRequest(revision)).
QCoro::Task<void> submitRevisionRequest(QQuickItem *context, Order order);
QCoro::Task<void> submitRevisionRequest(QQuickItem *context, Order order, std::optional<AppUser> user);
// The sibling orders to include (possibly none); nothing when the user cancelled or the view went.
QCoro::Task<std::optional<QList<Order>>> selectAdditionalRevisionOrders(QQuickItem *context, Order order, std::optional<AppUser> user);

} // namespace TankConfiguratorActions

// The actions and the page's user rules for QML, under the name TankConfiguratorActions.
class TankConfiguratorActionsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(TankConfiguratorActions)
    QML_SINGLETON

public:
    explicit TankConfiguratorActionsQml(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static void navigateToPriceAdjustment(QQuickItem *context);
    Q_INVOKABLE static void navigateToBomAndCost(QQuickItem *context);
    Q_INVOKABLE static void submitRevisionRequest(QQuickItem *context, RevisionRequestContext *revisionRequestContext);

    // The rules below read the signed-in user and the configurator state; bindings read
    // AuthController.currentUserId (and the state) themselves so that they follow them.
    Q_INVOKABLE static bool canViewConfiguratorPricing(bool revisionMode);
    // TankHeightAreaPolicy for the configured tank and the signed-in user.
    Q_INVOKABLE static QStringList heightAreaErrorMessages();
    Q_INVOKABLE static bool hardBlocksPricing();
};

} // namespace quorvalin
