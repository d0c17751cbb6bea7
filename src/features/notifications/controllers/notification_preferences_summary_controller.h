#pragma once

#include "features/notifications/models/notification_preferences.h"
#include "features/notifications/services/notification_preferences_service.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class QJSEngine;
class QQmlEngine;

namespace quorvalin {

class AuthSessionHooks;

// The signed-in user's notification preferences, kept live for the settings menu's count.
// Overlapping startWatching and reset calls are serialised by a generation counter: only the
// newest call may set the summary or the watched user.
class NotificationPreferencesSummaryController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool hasSummary READ hasSummary NOTIFY summaryChanged)

public:
    struct Dependencies {
        Dependencies() {}
        std::function<QCoro::Task<std::optional<NotificationPreferencesService::Stream>>(QString userId)> watch;
    };

    static NotificationPreferencesSummaryController &instance();
    static NotificationPreferencesSummaryController *create(QQmlEngine *, QJSEngine *);
    static void resetInstanceForTests();
    static void replaceInstanceForTests(std::unique_ptr<NotificationPreferencesSummaryController> controller);
    // Clearing the lists at sign-out resets the summary.
    static void registerSessionHooks(AuthSessionHooks &hooks);

    // No default constructor: QML would make its own controller with it instead of calling create().
    explicit NotificationPreferencesSummaryController(Dependencies dependencies, QObject *parent = nullptr);

    const std::optional<NotificationPreferences> &summary() const { return m_summary; }
    bool hasSummary() const { return m_summary.has_value(); }
    const std::optional<QString> &watchedUserId() const { return m_watchedUserId; }

    // Keeps the summary in step with the user's document; an empty id resets. Never fails:
    // a watch failure writes a debug line and the last summary stays.
    QCoro::Task<void> startWatching(QString userId);
    // Stops watching and clears the summary.
    QCoro::Task<void> reset();

Q_SIGNALS:
    void summaryChanged();

private:
    void setSummary(std::optional<NotificationPreferences> summary);
    // Takes the current subscription and waits for its cancellation.
    QCoro::Task<void> cancelSubscription();
    void reportWatchFailure(int generation, std::exception_ptr failure);

    Dependencies m_dependencies;
    std::optional<NotificationPreferences> m_summary;
    std::optional<NotificationPreferencesService::Subscription> m_subscription;
    std::optional<QString> m_watchedUserId;
    int m_generation = 0;
};

} // namespace quorvalin
