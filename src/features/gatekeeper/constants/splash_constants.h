#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <chrono>

namespace quorvalin {

// Timings and colours of the splash. QML: SplashConstants.statusLabelColor(isDark).
class SplashConstants : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Every boot step stays on screen at least this long.
    static constexpr std::chrono::milliseconds kStepMinimum{120};
    // The connectivity step's overall limit.
    static constexpr std::chrono::milliseconds kConnectivityLimit{20000};
    // A manual retry shows its spinner at least this long.
    static constexpr std::chrono::milliseconds kManualRetryMinimum{1200};
    // Automatic retries after transient connectivity failures, over the screen's whole life.
    static constexpr int kMaxAutoRetries = 2;

    // The muted text colour moved 40 % of the way towards the primary text colour.
    Q_INVOKABLE static QColor statusLabelColor(bool isDark);
    // Each channel, alpha included, moved `factor` of the way from `from` to `to`.
    static QColor lerp(const QColor &from, const QColor &to, double factor);
};

} // namespace quorvalin
