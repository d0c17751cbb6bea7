#pragma once

#include "core/firebase/firebase_connectivity_guard.h"
#include "features/auth/models/auth_exceptions.h"
#include "features/auth/models/auth_sign_in_exceptions.h"
#include "features/auth/services/auth_screen_operations.h"
#include "platform/cloud/auth/auth_exception.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QHash>
#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace quorvalin::test {

// Stands in for the sign-in layer under the sign-in screens (AuthScreenOperations): counts each
// operation's calls, keeps its last arguments, holds an operation until the test releases it,
// and fails it as the test asks. QML tests reach it as QuorvalinTest.AuthScreenTestDriver.
// Operation names: requireConnectivity, signIn, registerNewTenant, markPendingEmailVerification,
// sendEmailVerification, finalizeSessionAfterEmailVerification,
// signOutFromPendingEmailVerification, sendPasswordResetEmail, confirmPasswordReset, signOut,
// changePassword, clearLoading, startScheduledPostSignInWork.
class AuthScreenTestDriver : public QObject {
    Q_OBJECT

public:
    // Puts the fakes in place with everything reset: every operation succeeds at once.
    Q_INVOKABLE void install()
    {
        m_calls.clear();
        m_arguments.clear();
        releaseAll();
        m_failures.clear();
        m_cloudAvailable = true;
        m_hasCurrentUser = true;
        m_loading = false;
        m_signedInEmail.clear();
        AuthScreenOperations::replaceForTests(operations());
    }
    Q_INVOKABLE void uninstall()
    {
        releaseAll();
        AuthScreenOperations::replaceForTests(std::nullopt);
    }

    Q_INVOKABLE int calls(const QString &operation) const { return m_calls.value(operation); }
    Q_INVOKABLE QStringList arguments(const QString &operation) const { return m_arguments.value(operation); }
    // The next calls of the operation wait until release().
    Q_INVOKABLE void hold(const QString &operation)
    {
        if (m_gates.contains(operation))
            return;
        auto gate = std::make_shared<QPromise<void>>();
        gate->start();
        m_gates.insert(operation, gate);
    }
    Q_INVOKABLE void release(const QString &operation)
    {
        if (const std::shared_ptr<QPromise<void>> gate = m_gates.take(operation))
            gate->finish();
    }
    // "" succeeds; "connectivity", "notVerified", "notRegistered", "unavailable" (reset without
    // the cloud), "auth:<code>" (a sign-in service error), anything else a plain runtime_error.
    Q_INVOKABLE void fail(const QString &operation, const QString &kind) { m_failures.insert(operation, kind); }
    Q_INVOKABLE void setCloudAvailable(bool available) { m_cloudAvailable = available; }
    Q_INVOKABLE void setHasCurrentUser(bool hasUser) { m_hasCurrentUser = hasUser; }
    Q_INVOKABLE void setLoading(bool loading) { m_loading = loading; }
    Q_INVOKABLE void setSignedInEmail(const QString &email) { m_signedInEmail = email; }

    AuthScreenOperations operations()
    {
        AuthScreenOperations fake;
        fake.isCloudAvailable = [this] { return m_cloudAvailable; };
        fake.requireConnectivity = [this] { return step(QStringLiteral("requireConnectivity"), {}); };
        fake.signIn = [this](QString email, QString password) { return step(QStringLiteral("signIn"), {email, password}); };
        fake.registerNewTenant = [this](QString email, QString password) {
            return step(QStringLiteral("registerNewTenant"), {email, password});
        };
        fake.markPendingEmailVerification = [this](QString email) { record(QStringLiteral("markPendingEmailVerification"), {email}); };
        fake.sendEmailVerification = [this] { return step(QStringLiteral("sendEmailVerification"), {}); };
        fake.finalizeSessionAfterEmailVerification = [this] { return step(QStringLiteral("finalizeSessionAfterEmailVerification"), {}); };
        fake.hasCurrentUser = [this] { return m_hasCurrentUser; };
        fake.signOutFromPendingEmailVerification = [this] { return step(QStringLiteral("signOutFromPendingEmailVerification"), {}); };
        fake.sendPasswordResetEmail = [this](QString email) { return step(QStringLiteral("sendPasswordResetEmail"), {email}); };
        fake.confirmPasswordReset = [this](QString code, QString password) {
            return step(QStringLiteral("confirmPasswordReset"), {code, password});
        };
        fake.signedInEmail = [this] { return m_signedInEmail; };
        fake.signOut = [this] { return step(QStringLiteral("signOut"), {}); };
        fake.changePassword = [this](QString current, QString next) { return step(QStringLiteral("changePassword"), {current, next}); };
        fake.isLoading = [this] { return m_loading; };
        fake.clearLoading = [this] {
            record(QStringLiteral("clearLoading"), {});
            m_loading = false;
        };
        fake.startScheduledPostSignInWork = [this] { record(QStringLiteral("startScheduledPostSignInWork"), {}); };
        return fake;
    }

private:
    void releaseAll()
    {
        for (const QString &operation : m_gates.keys())
            release(operation);
    }

    void record(const QString &operation, const QStringList &arguments)
    {
        m_calls[operation] += 1;
        m_arguments[operation] = arguments;
    }

    QCoro::Task<void> step(QString operation, QStringList arguments)
    {
        record(operation, arguments);
        if (m_gates.contains(operation)) {
            QFuture<void> gate = m_gates.value(operation)->future();
            co_await gate;
        }
        const QString kind = m_failures.value(operation);
        if (kind.isEmpty())
            co_return;
        if (kind == QLatin1String("connectivity"))
            throw FirebaseConnectivityBlockedException();
        if (kind == QLatin1String("notVerified"))
            throw AuthEmailNotVerifiedException();
        if (kind == QLatin1String("notRegistered"))
            throw AuthUserNotRegisteredException();
        if (kind == QLatin1String("unavailable"))
            throw PasswordResetUnavailableException();
        if (kind.startsWith(QLatin1String("auth:")))
            throw AuthException(kind.mid(5));
        throw std::runtime_error(kind.toStdString());
    }

    QHash<QString, int> m_calls;
    QHash<QString, QStringList> m_arguments;
    QHash<QString, std::shared_ptr<QPromise<void>>> m_gates;
    QHash<QString, QString> m_failures;
    bool m_cloudAvailable = true;
    bool m_hasCurrentUser = true;
    bool m_loading = false;
    QString m_signedInEmail;
};

} // namespace quorvalin::test
