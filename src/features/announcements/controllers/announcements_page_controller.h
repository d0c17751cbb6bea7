#pragma once

#include "features/announcements/controllers/announcement_compose_controller.h"
#include "features/announcements/controllers/announcement_list_model.h"
#include "features/announcements/services/announcement_read_service.h"
#include "features/announcements/services/announcement_service.h"
#include "features/auth/models/app_user.h"
#include "platform/clock/clock.h"
#include "platform/cloud/cloud_listener_registration.h"
#include "platform/cloud/cloud_timestamp.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QProperty>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

class QQuickItem;

namespace quorvalin {

// The state behind the announcements page: the compose form, the history or inbox list, the
// first-data loading flag, the sending flag and the once-a-second clock of the send pause.
//
// The page calls open() when it is shown and close() when it goes. Each list and the newest
// creation time have one live query for as long as the page is open and the user stays the same;
// the one-second tick only sets cooldownNow, and the pause is a binding over it.
class AnnouncementsPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(quorvalin::AnnouncementComposeController *composeController READ composeController CONSTANT)
    Q_PROPERTY(quorvalin::AnnouncementListModel *historyController READ historyController CONSTANT)
    Q_PROPERTY(quorvalin::AnnouncementListModel *inboxController READ inboxController CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged BINDABLE bindableIsLoading)
    Q_PROPERTY(bool isSending READ isSending NOTIFY isSendingChanged BINDABLE bindableIsSending)
    // Root users and managers compose and see the history; everyone else sees the inbox.
    Q_PROPERTY(bool mayCompose READ mayCompose NOTIFY userChanged)
    Q_PROPERTY(bool hasUser READ hasUser NOTIFY userChanged)
    Q_PROPERTY(QString senderDisplayName READ senderDisplayName NOTIFY userChanged)
    // The clock's time, renewed once a second while the page is open.
    Q_PROPERTY(QDateTime cooldownNow READ cooldownNowDateTime NOTIFY cooldownNowChanged)
    Q_PROPERTY(bool isCoolingDown READ isCoolingDown NOTIFY cooldownChanged BINDABLE bindableIsCoolingDown)
    // "4:05" while cooling down, else empty.
    Q_PROPERTY(QString cooldownRemainingText READ cooldownRemainingText NOTIFY cooldownChanged BINDABLE
                   bindableCooldownRemainingText)
    // Whether the page is still on screen: results that arrive later drop their success messages.
    Q_PROPERTY(bool isShown READ isShown WRITE setIsShown NOTIFY isShownChanged)
    Q_PROPERTY(QString languageCode READ languageCode WRITE setLanguageCode NOTIFY languageCodeChanged)

public:
    // The users administration's list as the compose form copies it once.
    struct UsersCopy {
        QList<AppUser> users = {};
        QHash<QString, bool> activeStatusByUserId = {};
        bool canManageUsers = false;
    };

    // What the page works with; empty members take the process-wide ones.
    struct Dependencies {
        AnnouncementService service = AnnouncementService();
        AnnouncementReadService readService = AnnouncementReadService();
        std::function<std::optional<AppUser>()> currentUser = {};
        // Empty: UsersController::startWatching, then its users.
        std::function<QCoro::Task<UsersCopy>()> loadUsers = {};
    };

    explicit AnnouncementsPageController(QObject *parent = nullptr);
    AnnouncementsPageController(Dependencies dependencies, QObject *parent);
    ~AnnouncementsPageController() override;

    AnnouncementComposeController *composeController() const { return m_compose; }
    AnnouncementListModel *historyController() const { return m_history; }
    AnnouncementListModel *inboxController() const { return m_inbox; }
    bool isLoading() const { return m_isLoading.value(); }
    QBindable<bool> bindableIsLoading() { return &m_isLoading; }
    bool isSending() const { return m_isSending.value(); }
    QBindable<bool> bindableIsSending() { return &m_isSending; }
    void setIsSending(bool sending) { m_isSending = sending; }
    bool mayCompose() const;
    bool hasUser() const { return m_user.has_value(); }
    QString senderDisplayName() const;
    CloudTimestamp cooldownNow() const { return m_cooldownNow.value(); }
    QDateTime cooldownNowDateTime() const { return cooldownNow().toDateTime(); }
    bool isCoolingDown() const { return m_isCoolingDown.value(); }
    QBindable<bool> bindableIsCoolingDown() { return &m_isCoolingDown; }
    QString cooldownRemainingText() const { return m_cooldownRemainingText.value(); }
    QBindable<QString> bindableCooldownRemainingText() { return &m_cooldownRemainingText; }
    const std::optional<CloudTimestamp> &latestAnnouncementStart() const { return m_latestStart.value(); }
    bool isShown() const { return m_isShown; }
    void setIsShown(bool shown);
    const QString &languageCode() const { return m_languageCode; }
    void setLanguageCode(const QString &code);

    // Starts the tick, the live queries of the signed-in user's role and the first-data load.
    Q_INVOKABLE void open();
    // Stops the tick and every live query; the users administration keeps running.
    Q_INVOKABLE void close();
    // The send button: the send sequence with the confirmation sheet shown from context.
    Q_INVOKABLE void send(QQuickItem *context);
    // The signed-in user changed (the page rebuilds): the lists follow the new user.
    Q_INVOKABLE void refreshUser();

    // The first-data load; done once isLoading is false. For tests.
    QCoro::Task<void> initializePage();

Q_SIGNALS:
    void isLoadingChanged();
    void isSendingChanged();
    void userChanged();
    void cooldownNowChanged();
    void cooldownChanged();
    void isShownChanged();
    void languageCodeChanged();

private:
    void startStreams();
    void stopStreams();
    void tick();
    void openGates();
    std::optional<AppUser> readCurrentUser() const;

    Dependencies m_dependencies;
    QPointer<AnnouncementComposeController> m_compose;
    QPointer<AnnouncementListModel> m_history;
    QPointer<AnnouncementListModel> m_inbox;
    std::optional<AppUser> m_user;
    // The user and role the live queries were started for.
    QString m_streamsUserId;
    bool m_streamsForAdmin = false;
    CloudListenerRegistration m_listQuery;
    CloudListenerRegistration m_readIdsQuery;
    CloudListenerRegistration m_latestQuery;
    TimerHandle m_tick;
    bool m_isOpen = false;
    bool m_isShown = false;
    QString m_languageCode = QStringLiteral("en");
    std::stop_source m_stop;
    std::vector<std::function<void()>> m_gateOpeners;

    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AnnouncementsPageController, bool, m_isLoading, true,
                                         &AnnouncementsPageController::isLoadingChanged)
    Q_OBJECT_BINDABLE_PROPERTY(AnnouncementsPageController, bool, m_isSending, &AnnouncementsPageController::isSendingChanged)
    Q_OBJECT_BINDABLE_PROPERTY(AnnouncementsPageController, CloudTimestamp, m_cooldownNow,
                               &AnnouncementsPageController::cooldownNowChanged)
    Q_OBJECT_BINDABLE_PROPERTY(AnnouncementsPageController, std::optional<CloudTimestamp>, m_latestStart)
    Q_OBJECT_BINDABLE_PROPERTY(AnnouncementsPageController, bool, m_isCoolingDown, &AnnouncementsPageController::cooldownChanged)
    Q_OBJECT_BINDABLE_PROPERTY(AnnouncementsPageController, QString, m_cooldownRemainingText,
                               &AnnouncementsPageController::cooldownChanged)
};

} // namespace quorvalin
