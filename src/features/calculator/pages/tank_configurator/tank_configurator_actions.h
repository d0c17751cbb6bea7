#pragma once

#include "features/auth/models/app_user.h"
#include "features/orders/models/order.h"

#include <QList>
#include <QObject>
#include <QProperty>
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

// The actions and the page's user rules for QML, under the name TankConfiguratorActions. The rules
// are computed properties over the configurator's tank, the signed-in user, the manager flag and
// the language, so bindings on them follow every change.
class TankConfiguratorActionsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(TankConfiguratorActions)
    QML_SINGLETON
    // TankHeightAreaPolicy for the configured tank and the signed-in user.
    Q_PROPERTY(QStringList heightAreaErrorMessages READ heightAreaErrorMessages NOTIFY heightAreaChanged BINDABLE bindableHeightAreaErrorMessages)
    Q_PROPERTY(bool hardBlocksPricing READ hardBlocksPricing NOTIFY heightAreaChanged BINDABLE bindableHardBlocksPricing)
    // ConfiguratorRevisionAccess.hasCommercialRevisionAccess of the signed-in user.
    Q_PROPERTY(bool hasCommercialRevisionAccess READ hasCommercialRevisionAccess NOTIFY hasCommercialRevisionAccessChanged BINDABLE bindableHasCommercialRevisionAccess)

public:
    explicit TankConfiguratorActionsQml(QObject *parent = nullptr);

    Q_INVOKABLE static void navigateToPriceAdjustment(QQuickItem *context);
    Q_INVOKABLE static void navigateToBomAndCost(QQuickItem *context);
    Q_INVOKABLE static void submitRevisionRequest(QQuickItem *context, RevisionRequestContext *revisionRequestContext);

    QStringList heightAreaErrorMessages() const { return m_heightAreaErrorMessages.value(); }
    bool hardBlocksPricing() const { return m_hardBlocksPricing.value(); }
    bool hasCommercialRevisionAccess() const { return m_hasCommercialRevisionAccess.value(); }
    QBindable<QStringList> bindableHeightAreaErrorMessages() { return &m_heightAreaErrorMessages; }
    QBindable<bool> bindableHardBlocksPricing() { return &m_hardBlocksPricing; }
    QBindable<bool> bindableHasCommercialRevisionAccess() { return &m_hasCommercialRevisionAccess; }

Q_SIGNALS:
    void heightAreaChanged();
    void hasCommercialRevisionAccessChanged();

private:
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorActionsQml, QStringList, m_heightAreaErrorMessages, &TankConfiguratorActionsQml::heightAreaChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorActionsQml, bool, m_hardBlocksPricing, &TankConfiguratorActionsQml::heightAreaChanged)
    Q_OBJECT_BINDABLE_PROPERTY(TankConfiguratorActionsQml, bool, m_hasCommercialRevisionAccess,
                               &TankConfiguratorActionsQml::hasCommercialRevisionAccessChanged)
};

} // namespace quorvalin
