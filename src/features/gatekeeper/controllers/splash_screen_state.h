#pragma once

#include "features/gatekeeper/models/splash_boot_result.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <stop_token>

namespace quorvalin {

class SplashController;

// The state of one splash screen: runs the boot, retries it after transient connectivity
// failures (twice automatically, then only from the notice's button) and announces the page
// that replaces the splash. Results of runs that end after the screen went away are dropped.
//   SplashScreenState { id: state; onDestinationReady: (page, email) => ... }
//   Component.onCompleted: { state.start(); Qt.callLater(state.markFirstFrameShown) }
class SplashScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasBlockedResult READ hasBlockedResult NOTIFY stateChanged)
    Q_PROPERTY(QString noticeMessageKey READ noticeMessageKey NOTIFY stateChanged)
    Q_PROPERTY(bool showsNotice READ showsNotice NOTIFY stateChanged)
    Q_PROPERTY(bool isRetrying READ isRetrying NOTIFY stateChanged)
    Q_PROPERTY(int autoRetryCount READ autoRetryCount NOTIFY stateChanged)

public:
    enum Destination {
        ToVerifyEmail,
        ToLogin,
        ToAppShell,
    };
    Q_ENUM(Destination)

    static inline const QString kChecksCompleteLine = QStringLiteral("Gatekeeper: System checks complete, awaiting routing...");

    explicit SplashScreenState(QObject *parent = nullptr);
    // Tests give their own controller.
    explicit SplashScreenState(SplashController &controller, QObject *parent = nullptr);
    ~SplashScreenState() override;

    const std::optional<ConnectivityCheckResult> &blockedResult() const { return m_blockedResult; }
    bool hasBlockedResult() const { return m_blockedResult.has_value(); }
    // The notice's text key; empty without a notice to show.
    QString noticeMessageKey() const;
    bool showsNotice() const { return !m_isRetrying && !noticeMessageKey().isEmpty(); }
    bool isRetrying() const { return m_isRetrying; }
    int autoRetryCount() const { return m_autoRetryCount; }

    // Starts the boot sequence once.
    Q_INVOKABLE void start();
    // The first frame with the splash has been drawn.
    Q_INVOKABLE void markFirstFrameShown();
    // The notice's retry: one more run, its spinner kept at least 1.2 s; ignored while a retry runs.
    Q_INVOKABLE void retryBoot();

Q_SIGNALS:
    void stateChanged();
    // The splash is to be replaced by this page (email: the address awaiting verification).
    void destinationReady(quorvalin::SplashScreenState::Destination page, const QString &email);

private:
    static QCoro::Task<void> runBootSequence(QPointer<SplashScreenState> state, SplashController *controller);
    static QCoro::Task<void> runNetworkWaitAndRetry(QPointer<SplashScreenState> state, SplashController *controller);
    static QCoro::Task<void> runManualRetry(QPointer<SplashScreenState> state, SplashController *controller, std::stop_token stop);
    void startBootSequence();
    void applyBootResult(const SplashBootResult &result);
    void waitForNetworkAndRetry();

    SplashController &m_controller;
    std::optional<ConnectivityCheckResult> m_blockedResult;
    bool m_isRetrying = false;
    int m_autoRetryCount = 0;
    bool m_started = false;
    std::stop_source m_stop;
};

} // namespace quorvalin
