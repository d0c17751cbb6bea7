#pragma once

#include "core/models/connectivity_check_result.h"

#include <QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QProperty>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>
#include <stop_token>

class QJSEngine;
class QQmlEngine;

namespace quorvalin {

// The process-wide connectivity state behind the blocking overlay. It checks again when the
// device's connectivity changes and when the application becomes active, publishes the result
// of every check it or the connectivity guard runs, and restarts the list watches when a block
// ends. QML: NetworkController (bind, retry, splashVisible and the published state).
class NetworkController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isOnline READ isOnline NOTIFY isOnlineChanged BINDABLE bindableIsOnline)
    Q_PROPERTY(bool isBlocked READ isBlocked NOTIFY isBlockedChanged BINDABLE bindableIsBlocked)
    // Empty while the last applied check passed.
    Q_PROPERTY(QString titleKey READ titleKey NOTIFY titleKeyChanged BINDABLE bindableTitleKey)
    Q_PROPERTY(QString messageKey READ messageKey NOTIFY messageKeyChanged BINDABLE bindableMessageKey)
    Q_PROPERTY(bool isChecking READ isChecking NOTIFY isCheckingChanged BINDABLE bindableIsChecking)
    Q_PROPERTY(bool splashVisible READ splashVisible WRITE setSplashVisible NOTIFY splashVisibleChanged BINDABLE bindableSplashVisible)
    // Whether the blocking overlay covers the window: blocked with texts, and the splash gone.
    Q_PROPERTY(bool overlayShown READ overlayShown NOTIFY overlayShownChanged BINDABLE bindableOverlayShown)

public:
    static constexpr std::chrono::milliseconds kRetryMinimumChecking{1200};

    static NetworkController &instance();
    static NetworkController *create(QQmlEngine *, QJSEngine *);
    // Puts a fresh controller in place (tests), before any QML engine has taken the old one.
    static void resetInstanceForTests();
    // Ends the retry's hold, so that no wait outlives the controller.
    ~NetworkController() override;

    bool isOnline() const { return m_isOnline.value(); }
    QBindable<bool> bindableIsOnline() { return &m_isOnline; }
    bool isBlocked() const { return m_isBlocked.value(); }
    QBindable<bool> bindableIsBlocked() { return &m_isBlocked; }
    QString titleKey() const { return m_titleKey.value(); }
    QBindable<QString> bindableTitleKey() { return &m_titleKey; }
    QString messageKey() const { return m_messageKey.value(); }
    QBindable<QString> bindableMessageKey() { return &m_messageKey; }
    std::optional<ConnectivityFailureReason> failureReason() const { return m_failureReason.value(); }
    QBindable<std::optional<ConnectivityFailureReason>> bindableFailureReason() { return &m_failureReason; }
    bool isChecking() const { return m_isChecking.value(); }
    QBindable<bool> bindableIsChecking() { return &m_isChecking; }
    bool splashVisible() const { return m_splashVisible.value(); }
    void setSplashVisible(bool visible) { m_splashVisible = visible; }
    QBindable<bool> bindableSplashVisible() { return &m_splashVisible; }
    bool overlayShown() const { return m_overlayShown.value(); }
    QBindable<bool> bindableOverlayShown() { return &m_overlayShown; }

    // Listens to the application's state (once) and to the device's connectivity changes
    // (anew on every call); each change and each return to the foreground checks again.
    Q_INVOKABLE void bind();
    // Checks now and publishes the result; the cloud off publishes a passed result.
    QCoro::Task<ConnectivityCheckResult> checkNow();
    // The overlay's retry: one at a time, and the checking state lasts at least 1.2 s.
    QCoro::Task<void> retryBlockedState();
    // retryBlockedState() for QML, its failure to the error dialog.
    Q_INVOKABLE void retry();
    // Publishes a result; the end of a block restarts the list watches.
    void applyCheckResult(const ConnectivityCheckResult &result);
    void didChangeAppLifecycleState(Qt::ApplicationState state);

Q_SIGNALS:
    void isOnlineChanged();
    void isBlockedChanged();
    void titleKeyChanged();
    void messageKeyChanged();
    void isCheckingChanged();
    void splashVisibleChanged();
    void overlayShownChanged();

private:
    NetworkController();

    std::stop_source m_stop;
    bool m_observesLifecycle = false;
    QMetaObject::Connection m_connectivitySubscription;

    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(NetworkController, bool, m_isOnline, true, &NetworkController::isOnlineChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(NetworkController, bool, m_isBlocked, false, &NetworkController::isBlockedChanged)
    Q_OBJECT_BINDABLE_PROPERTY(NetworkController, QString, m_titleKey, &NetworkController::titleKeyChanged)
    Q_OBJECT_BINDABLE_PROPERTY(NetworkController, QString, m_messageKey, &NetworkController::messageKeyChanged)
    Q_OBJECT_BINDABLE_PROPERTY(NetworkController, std::optional<ConnectivityFailureReason>, m_failureReason)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(NetworkController, bool, m_isChecking, false, &NetworkController::isCheckingChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(NetworkController, bool, m_splashVisible, true, &NetworkController::splashVisibleChanged)
    Q_OBJECT_BINDABLE_PROPERTY(NetworkController, bool, m_overlayShown, &NetworkController::overlayShownChanged)
};

} // namespace quorvalin
