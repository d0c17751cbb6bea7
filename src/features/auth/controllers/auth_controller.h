#pragma once

#include "features/account_deletion/models/account_deletion_scope.h"
#include "features/auth/models/app_user.h"
#include "platform/cloud/auth/auth_user.h"

#include <QCoroTask>
#include <QObject>
#include <QProperty>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QJSEngine;
class QQmlEngine;

namespace quorvalin {

class AccountDeletionClient;
class AppSettings;
class AuthPostGateController;
class AuthService;
class AuthSessionHooks;
class CompanyContext;
class GlobalUserRepository;
class OrganizationSettingsPersistenceService;
class RestoreCredentialsService;
class SessionController;
class SessionRevocationNoticeStore;
class UserRepository;

// The signed-in state of the application: which company member is signed in, whether a sign-in
// or sign-out runs, and whether the signed-in account must verify its e-mail first. Builds the
// session from a cloud sign-in (cold start, sign-in, after e-mail verification) and takes it
// down again (voluntary, from the verify-e-mail page, forced by another device, account
// deletion).
//
// Every session transition raises a generation: work that waited (a slow sign-out, a cold start
// past its limit) changes the session only while no newer transition began.
class AuthController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isSignedIn READ isSignedIn NOTIFY currentUserChanged)
    Q_PROPERTY(QString currentUserId READ currentUserId NOTIFY currentUserChanged)
    Q_PROPERTY(QString currentUserName READ currentUserName NOTIFY currentUserChanged)
    Q_PROPERTY(QString currentUserEmail READ currentUserEmail NOTIFY currentUserChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged BINDABLE bindableIsLoading)
    Q_PROPERTY(bool pendingEmailVerification READ pendingEmailVerification NOTIFY pendingEmailVerificationChanged BINDABLE bindablePendingEmailVerification)
    Q_PROPERTY(QString pendingVerificationEmail READ pendingVerificationEmail NOTIFY pendingEmailVerificationChanged)

public:
    static constexpr std::chrono::milliseconds kColdStartTimeLimit{20000};
    static inline const QString kColdStartTimedOutLine = QStringLiteral("Auth cold start timed out; clearing session.");

    // What the controller works with; empty members take the process-wide ones.
    struct Dependencies {
        AuthService *authService = nullptr;
        RestoreCredentialsService *restoreCredentials = nullptr;
        // Finds the account's company and sets the company context; empty: the cloud resolver.
        std::function<QCoro::Task<void>(QString uid, QString email)> resolveTenant;
        // Empty: the registry's store of global users.
        std::shared_ptr<GlobalUserRepository> globalUsers;
        // Empty: the registry's member store.
        std::function<UserRepository *()> userRepository;
        SessionController *sessionController = nullptr;
        AuthPostGateController *postGate = nullptr;
        SessionRevocationNoticeStore *notices = nullptr;
        AppSettings *settings = nullptr;
        CompanyContext *companyContext = nullptr;
        OrganizationSettingsPersistenceService *organizationSettings = nullptr;
        AuthSessionHooks *hooks = nullptr;
        // Empty: the one AuthSessionHooks::accountDeletion gives.
        std::shared_ptr<AccountDeletionClient> accountDeletion;
        std::function<bool()> isCloudAvailable;
    };

    static AuthController &instance();
    static AuthController *create(QQmlEngine *, QJSEngine *);
    // Puts another controller in place (tests), before any QML engine has taken the old one;
    // nullptr: the next instance() makes a new one.
    static void replaceInstanceForTests(std::unique_ptr<AuthController> controller);

    // No default constructor: QML would make its own controller with it instead of calling create().
    explicit AuthController(Dependencies dependencies, QObject *parent = nullptr);
    ~AuthController() override;

    std::optional<AppUser> currentUser() const;
    // The signed-in member for bindings: null when signed out, a new object at every change.
    QBindable<std::shared_ptr<const AppUser>> bindableCurrentUser() { return &m_currentUser; }
    bool isSignedIn() const { return m_currentUser.value() != nullptr; }
    QString currentUserId() const;
    QString currentUserName() const;
    QString currentUserEmail() const;
    bool isLoading() const { return m_isLoading.value(); }
    QBindable<bool> bindableIsLoading() { return &m_isLoading; }
    bool pendingEmailVerification() const { return m_pendingEmailVerification.value(); }
    QBindable<bool> bindablePendingEmailVerification() { return &m_pendingEmailVerification; }
    QString pendingVerificationEmail() const { return m_pendingVerificationEmail.value_or(QString()); }
    quint64 sessionGeneration() const { return m_sessionGeneration; }

    // After a self-registration: the new account must verify its (trimmed) e-mail.
    Q_INVOKABLE void markPendingEmailVerification(const QString &email);
    // The sign-in page found the flag still set (a sign-in left by a page that closed).
    void clearLoading();

    // The cold start: restores the previous session, at most kColdStartTimeLimit.
    QCoro::Task<void> initialize();
    QCoro::Task<void> signIn(QString email, QString password);
    QCoro::Task<void> finalizeSessionAfterEmailVerification();
    QCoro::Task<void> signOut();
    QCoro::Task<void> signOutFromPendingEmailVerification();
    // Another device took the session over or an administrator ended it.
    QCoro::Task<void> signOutFromRemoteSessionRevocation();
    // The password is checked before the session is let go: a wrong one leaves the member
    // signed in.
    QCoro::Task<AccountDeletionScope> deleteAccount(QString email, QString password);

    QCoro::Task<void> refreshCurrentUserProfile();
    // Takes the record when it is the signed-in member's; another member's changes nothing.
    QCoro::Task<void> syncCurrentUser(AppUser user);
    QCoro::Task<void> changePassword(QString currentPassword, QString newPassword);
    QCoro::Task<void> loadDeferredOrganizationSettings();

Q_SIGNALS:
    void currentUserChanged();
    void isLoadingChanged();
    void pendingEmailVerificationChanged();

private:
    AuthService &auth() const;
    RestoreCredentialsService &restoreCredentials() const;
    GlobalUserRepository *globalUsers();
    UserRepository &users() const;
    SessionController &sessions() const;
    AuthPostGateController &postGate() const;
    SessionRevocationNoticeStore &notices() const;
    AppSettings &settings() const;
    CompanyContext &companyContext() const;
    OrganizationSettingsPersistenceService &organizationSettings() const;
    AuthSessionHooks &hooks() const;
    bool isCloudAvailable() const;

    template <typename E> static bool failureIs(const std::exception_ptr &failure)
    {
        try {
            std::rethrow_exception(failure);
        } catch (const E &) {
            return true;
        } catch (...) {
            return false; // another kind of failure
        }
    }

    quint64 beginSessionTransition() { return ++m_sessionGeneration; }
    bool isCurrent(quint64 generation) const { return generation == m_sessionGeneration; }
    void registerRevocationHandler();
    void setCurrentUser(std::optional<AppUser> user);
    void setPendingVerification(bool pending, std::optional<QString> email);

    QCoro::Task<void> initializeColdStartSession(quint64 generation);
    QCoro::Task<bool> shouldBlockForEmailVerification(QString uid);
    QCoro::Task<void> restoreSessionGate(QString uid, QString email, quint64 generation);
    QCoro::Task<void> resolveTenant(QString uid, QString email);
    QCoro::Task<void> signOutAccountAndClear(quint64 generation);
    QCoro::Task<void> signInSteps(QString email, QString password, quint64 generation);
    QCoro::Task<void> finalizeSteps(quint64 generation);
    QCoro::Task<void> completeSessionStart(QString uid, QString email);

    QCoro::Task<void> clearSession();
    QCoro::Task<void> clearSessionIfCurrent(quint64 generation);
    QCoro::Task<void> resetListControllers();
    QCoro::Task<void> runHook(std::function<QCoro::Task<void>()> hook);
    QCoro::Task<void> navigateToLogin();
    QCoro::Task<void> voluntarySignOutSteps(bool recordLogout, quint64 generation);
    QCoro::Task<void> forcedSignOutSteps(quint64 generation);
    QCoro::Task<AccountDeletionScope> deletionSteps(QString email, QString password, quint64 generation,
                                                    std::shared_ptr<AccountDeletionClient> deletion);
    QCoro::Task<void> runVoluntarySignOut(bool recordLogout);
    QCoro::Task<void> changePasswordSteps(QString email, QString currentPassword, QString newPassword);

    Dependencies m_dependencies;
    std::shared_ptr<GlobalUserRepository> m_globalUsers;
    std::function<QCoro::Task<void>(QString, QString)> m_resolveTenant;
    quint64 m_sessionGeneration = 0;
    std::optional<QString> m_pendingVerificationEmail;

    // AppUser has no equality on purpose: the shared pointer stands in for it.
    Q_OBJECT_BINDABLE_PROPERTY(AuthController, std::shared_ptr<const AppUser>, m_currentUser, &AuthController::currentUserChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AuthController, bool, m_isLoading, false, &AuthController::isLoadingChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AuthController, bool, m_pendingEmailVerification, false,
                                         &AuthController::pendingEmailVerificationChanged)
};

} // namespace quorvalin
