#pragma once

#include "features/account_deletion/models/account_deletion_eligibility.h"

#include <QCoroTask>
#include <QJSValue>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQuickItem;

namespace quorvalin {

class AppHaptics;

// The dialogs of an account deletion: the impact of the deletion (the member alone, or the
// organisation with its other members), then the password. QML gets each with a callback, C++
// awaits them:
//   AccountDeletionDialogs.showAccountDeletionFlow(item, true, 3, password => ...)
//   auto asking = AccountDeletionDialogs::runFlow(item, eligibility); co_await asking;
class AccountDeletionDialogs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    inline static const QString kConfirmSheetUrl =
        QStringLiteral("qrc:/qt/qml/Quorvalin/features/account_deletion/widgets/AccountDeletionConfirmSheet.qml");

    explicit AccountDeletionDialogs(QObject *parent = nullptr) : QObject(parent) {}

    // The organisation dialog's message: the count of other members in decimal digits, or the
    // sole-owner text when there are none.
    Q_INVOKABLE static QString tenantImpactMessage(int otherTenantUserCount);

    // onFinished(bool): true only when confirmed.
    Q_INVOKABLE QObject *showAccountDeletionPersonalImpactSheet(QQuickItem *context, const QJSValue &onFinished = QJSValue());
    Q_INVOKABLE QObject *showAccountDeletionTenantImpactSheet(QQuickItem *context, int otherTenantUserCount,
                                                              const QJSValue &onFinished = QJSValue());
    // onFinished(text): the password as entered, untrimmed; undefined when cancelled.
    Q_INVOKABLE QObject *showAccountDeletionConfirmSheet(QQuickItem *context, const QJSValue &onFinished = QJSValue());
    // onFinished(text): the password, or undefined when a dialog was not confirmed.
    Q_INVOKABLE void showAccountDeletionFlow(QQuickItem *context, bool tenant, int otherTenantUserCount,
                                             const QJSValue &onFinished = QJSValue());

    static QCoro::Task<bool> confirmImpact(QQuickItem *context, AccountDeletionEligibility eligibility, AppHaptics &haptics);
    static QCoro::Task<std::optional<QString>> askPassword(QQuickItem *context);
    // The impact dialog of the eligibility's scope, then the password dialog; nothing when a
    // dialog was not confirmed or the context went away meanwhile.
    static QCoro::Task<std::optional<QString>> runFlow(QQuickItem *context, AccountDeletionEligibility eligibility);
};

} // namespace quorvalin
