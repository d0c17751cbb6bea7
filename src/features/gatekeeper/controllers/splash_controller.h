#pragma once

#include "features/gatekeeper/models/splash_boot_result.h"

#include <QCoroTask>
#include <QObject>
#include <QProperty>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class QJSEngine;
class QQmlEngine;

namespace quorvalin {

// Runs the boot checks of the splash one step after another and decides which page follows.
// Its one observable value is the status key shown under the spinner. No view: SplashScreen
// (with SplashScreenState) shows, retries and navigates. QML: SplashController.statusKey.
class SplashController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString statusKey READ statusKey NOTIFY statusKeyChanged BINDABLE bindableStatusKey)

public:
    using Action = std::function<QCoro::Task<void>()>;
    using StatusListener = std::function<void(const QString &key)>;

    // What the boot works with; the process-wide controller takes the application's services.
    struct Collaborators {
        // The start-up connectivity check (waits for a device network, several passes).
        std::function<QCoro::Task<ConnectivityCheckResult>()> checkForStartup;
        // Lets cloud calls skip their own check for a while after a passed one.
        std::function<void()> cacheVerifiedAccess;
        // Whether the splash is on screen (the blocking overlay waits until it is gone).
        std::function<void(bool visible)> setSplashVisible;
        // Waits a limited time for a device network; the answer does not matter to the splash.
        std::function<QCoro::Task<bool>()> waitForDeviceNetworkReady;
        std::function<QCoro::Task<void>()> bindExchangeRates;
        std::function<void()> bindSession;
        // The sign-in initialisation (restores a saved sign-in).
        std::function<QCoro::Task<void>()> authInitialize;
        std::function<bool()> isSignedIn;
        // The address awaiting verification (may be empty) while a verification is pending.
        std::function<std::optional<QString>()> pendingVerificationEmail;
        std::function<bool()> isCloudAvailable;
        std::function<void(bool refreshExchangeRates)> scheduleGuestBoot;
        // Installs the listener of the sign-in progress keys; an empty listener removes it.
        std::function<void(StatusListener listener)> setStatusListener;
    };

    static inline const QString kCheckingConnectivity = QStringLiteral("splash_status_checking_connectivity");
    static inline const QString kPreparingRates = QStringLiteral("splash_status_preparing_rates");
    static inline const QString kConnectingDatabase = QStringLiteral("splash_status_connecting_database");
    static inline const QString kTimedOutLine = QStringLiteral("Splash connectivity check timed out.");
    static inline const QString kCheckFailedPrefix = QStringLiteral("Splash connectivity check failed: ");
    static inline const QString kAuthFailedPrefix = QStringLiteral("Auth initialization failed during splash boot: ");

    static SplashController &instance();
    static SplashController *create(QQmlEngine *, QJSEngine *);

    explicit SplashController(Collaborators collaborators, QObject *parent = nullptr);

    QString statusKey() const { return m_statusKey.value(); }
    QBindable<QString> bindableStatusKey() { return &m_statusKey; }
    const Collaborators &collaborators() const { return m_collaborators; }

    // One complete boot run.
    QCoro::Task<SplashBootResult> resolveBootResult();
    // Shows the key and keeps it at least 120 ms; with an action, until the action has ended
    // too. A failure of the action is passed on once both are done.
    QCoro::Task<void> runStep(QString key, Action action = {});
    // The database step, then the wait for the running sign-in initialisation, whose progress
    // keys replace the status meanwhile.
    QCoro::Task<void> runAuthInitializationSteps(QCoro::Task<void> pendingInitialization);

Q_SIGNALS:
    void statusKeyChanged();

private:
    // The application's services, with stand-ins for those that do not exist yet.
    static Collaborators applicationCollaborators();
    QCoro::Task<void> checkConnectivity(std::shared_ptr<std::optional<ConnectivityCheckResult>> blocking);
    QCoro::Task<void> bindRatesAndSession();
    SplashBootDestination chooseDestination() const;

    Collaborators m_collaborators;
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(SplashController, QString, m_statusKey, kCheckingConnectivity,
                                         &SplashController::statusKeyChanged)
};

} // namespace quorvalin
