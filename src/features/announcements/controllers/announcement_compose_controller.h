#pragma once

#include "features/announcements/models/announcement_targeting.h"
#include "features/announcements/models/announcement_targeting_mode.h"
#include "features/announcements/models/company_announcement.h"
#include "features/announcements/services/announcement_service.h"
#include "features/auth/models/app_user.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QProperty>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace quorvalin {

// The compose form of the announcements page: title and body as typed, the targeting with its
// selections, the company's users as the page copied them, and the rules that follow from them
// (whether the form may be sent, how many active users it reaches, who may be picked). Lengths
// are UTF-16 code units of the trimmed texts.
class AnnouncementComposeController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the announcements page controller")
    Q_PROPERTY(QString titleText READ titleText WRITE setTitleText NOTIFY titleTextChanged BINDABLE bindableTitleText)
    Q_PROPERTY(QString bodyText READ bodyText WRITE setBodyText NOTIFY bodyTextChanged BINDABLE bindableBodyText)
    Q_PROPERTY(quorvalin::AnnouncementTargetingModeEnum::AnnouncementTargetingMode targetingMode READ targetingMode WRITE setTargetingMode NOTIFY
                   targetingModeChanged BINDABLE bindableTargetingMode)
    Q_PROPERTY(QStringList selectedUserIds READ selectedUserIds NOTIFY selectedUserIdsChanged BINDABLE bindableSelectedUserIds)
    Q_PROPERTY(QStringList selectedPermissionKeys READ selectedPermissionKeys NOTIFY selectedPermissionKeysChanged BINDABLE
                   bindableSelectedPermissionKeys)
    Q_PROPERTY(QString senderUserId READ senderUserId NOTIFY senderUserIdChanged)
    Q_PROPERTY(int titleLength READ titleLength NOTIFY titleLengthChanged BINDABLE bindableTitleLength)
    Q_PROPERTY(int bodyLength READ bodyLength NOTIFY bodyLengthChanged BINDABLE bindableBodyLength)
    Q_PROPERTY(bool canSend READ canSend NOTIFY canSendChanged BINDABLE bindableCanSend)
    // Active users the targeting reaches, the sender left out.
    Q_PROPERTY(int estimatedRecipientCount READ estimatedRecipientCount NOTIFY estimatedRecipientCountChanged BINDABLE
                   bindableEstimatedRecipientCount)
    // [{ id, name, email, displayName, photoUrl, photoBase64 }] of the users who may be picked.
    Q_PROPERTY(QVariantList selectableUsers READ selectableUsers NOTIFY selectableUsersChanged)
    // The same rows of the active users the targeting reaches, without the sender: the people the
    // estimate counts.
    Q_PROPERTY(QVariantList recipients READ recipients NOTIFY recipientsChanged)
    Q_PROPERTY(bool canManageUsers READ canManageUsers NOTIFY usersChanged)
    // The trimmed title and body as the push preview shows them, and the preview line.
    Q_PROPERTY(QString trimmedTitle READ trimmedTitle NOTIFY titleTextChanged)
    Q_PROPERTY(QString trimmedBody READ trimmedBody NOTIFY bodyTextChanged)

public:
    static inline const QString kInvalidFormMessage = QStringLiteral("Announcement form is invalid.");

    explicit AnnouncementComposeController(AnnouncementService service = AnnouncementService(), QObject *parent = nullptr);
    ~AnnouncementComposeController() override;

    QString titleText() const { return m_titleText.value(); }
    void setTitleText(const QString &text) { m_titleText = text; }
    QBindable<QString> bindableTitleText() { return &m_titleText; }
    QString bodyText() const { return m_bodyText.value(); }
    void setBodyText(const QString &text) { m_bodyText = text; }
    QBindable<QString> bindableBodyText() { return &m_bodyText; }
    AnnouncementTargetingMode targetingMode() const { return m_targetingMode.value(); }
    // Clears the user selection unless the mode is users, the key selection unless it is permissions.
    Q_INVOKABLE void setTargetingMode(quorvalin::AnnouncementTargetingModeEnum::AnnouncementTargetingMode mode);
    QBindable<AnnouncementTargetingMode> bindableTargetingMode() { return &m_targetingMode; }
    QStringList selectedUserIds() const { return m_selectedUserIds.value(); }
    QBindable<QStringList> bindableSelectedUserIds() { return &m_selectedUserIds; }
    QStringList selectedPermissionKeys() const { return m_selectedPermissionKeys.value(); }
    QBindable<QStringList> bindableSelectedPermissionKeys() { return &m_selectedPermissionKeys; }
    QString senderUserId() const { return m_senderUserId.value().value_or(QString()); }
    const std::optional<QString> &sender() const { return m_senderUserId.value(); }
    int titleLength() const { return m_titleLength.value(); }
    QBindable<int> bindableTitleLength() { return &m_titleLength; }
    int bodyLength() const { return m_bodyLength.value(); }
    QBindable<int> bindableBodyLength() { return &m_bodyLength; }
    bool canSend() const { return m_canSend.value(); }
    QBindable<bool> bindableCanSend() { return &m_canSend; }
    int estimatedRecipientCount() const { return m_estimatedRecipientCount.value(); }
    QBindable<int> bindableEstimatedRecipientCount() { return &m_estimatedRecipientCount; }
    QVariantList selectableUsers() const;
    QVariantList recipients() const;
    bool canManageUsers() const { return m_canManageUsers; }
    QString trimmedTitle() const { return titleText().trimmed(); }
    QString trimmedBody() const { return bodyText().trimmed(); }

    // Stores the sender; an id given is dropped from the selected users.
    void setSenderUserId(const std::optional<QString> &userId);
    // The copies the page takes from the users administration once it has loaded.
    void setUsers(QList<AppUser> users, QHash<QString, bool> activeStatusByUserId, bool activeStatusesLoaded, bool canManageUsers);
    const QList<AppUser> &users() const { return m_users; }
    QList<AppUser> selectableUserList() const;

    // Nothing for the sender; removes a selected id; adds one only below 100 selected.
    Q_INVOKABLE void toggleUser(const QString &userId);
    // Removes a selected key; adds one only below 8 selected.
    Q_INVOKABLE void togglePermission(const QString &key);
    Q_INVOKABLE bool isUserSelected(const QString &userId) const { return selectedUserIds().contains(userId); }
    Q_INVOKABLE bool isPermissionSelected(const QString &key) const { return selectedPermissionKeys().contains(key); }
    // Empty title and body, mode all, no selections; users and sender stay.
    Q_INVOKABLE void resetForm();
    // The push preview line for a sender's display name.
    Q_INVOKABLE QString pushPreviewBody(const QString &senderDisplayName) const;

    AnnouncementTargeting buildTargeting() const;
    int estimatedRecipientCount(const std::optional<QString> &excludeUserId) const;
    // Builds the record (new id, trimmed texts, sender, the clock's time), creates it and waits
    // for its delivery; StateError "Announcement form is invalid." when canSend is false.
    QCoro::Task<CompanyAnnouncement> send(AppUser sender);

Q_SIGNALS:
    void titleTextChanged();
    void bodyTextChanged();
    void targetingModeChanged();
    void selectedUserIdsChanged();
    void selectedPermissionKeysChanged();
    void senderUserIdChanged();
    void titleLengthChanged();
    void bodyLengthChanged();
    void canSendChanged();
    void estimatedRecipientCountChanged();
    void selectableUsersChanged();
    void recipientsChanged();
    void usersChanged();

private:
    void setSelectedUserIds(QStringList ids);

    AnnouncementService m_service;
    QList<AppUser> m_users;
    QHash<QString, bool> m_activeStatusByUserId;
    bool m_activeStatusesLoaded = false;
    bool m_canManageUsers = false;

    Q_OBJECT_BINDABLE_PROPERTY(AnnouncementComposeController, QString, m_titleText, &AnnouncementComposeController::titleTextChanged)
    Q_OBJECT_BINDABLE_PROPERTY(AnnouncementComposeController, QString, m_bodyText, &AnnouncementComposeController::bodyTextChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AnnouncementComposeController, AnnouncementTargetingMode, m_targetingMode,
                                         AnnouncementTargetingMode::All, &AnnouncementComposeController::targetingModeChanged)
    Q_OBJECT_BINDABLE_PROPERTY(AnnouncementComposeController, QStringList, m_selectedUserIds,
                               &AnnouncementComposeController::selectedUserIdsChanged)
    Q_OBJECT_BINDABLE_PROPERTY(AnnouncementComposeController, QStringList, m_selectedPermissionKeys,
                               &AnnouncementComposeController::selectedPermissionKeysChanged)
    Q_OBJECT_BINDABLE_PROPERTY(AnnouncementComposeController, std::optional<QString>, m_senderUserId,
                               &AnnouncementComposeController::senderUserIdChanged)
    // Raised whenever the users or their access flags are copied in: AppUser has no ==, so the
    // rules that read the users depend on this instead.
    Q_OBJECT_BINDABLE_PROPERTY(AnnouncementComposeController, quint64, m_usersRevision)
    // The targeting the selections give, the sender left out: one input of the estimate instead
    // of the four it follows.
    Q_OBJECT_BINDABLE_PROPERTY(AnnouncementComposeController, AnnouncementTargeting, m_targeting,
                               &AnnouncementComposeController::recipientsChanged)
    Q_OBJECT_BINDABLE_PROPERTY(AnnouncementComposeController, int, m_titleLength, &AnnouncementComposeController::titleLengthChanged)
    Q_OBJECT_BINDABLE_PROPERTY(AnnouncementComposeController, int, m_bodyLength, &AnnouncementComposeController::bodyLengthChanged)
    Q_OBJECT_BINDABLE_PROPERTY(AnnouncementComposeController, bool, m_canSend, &AnnouncementComposeController::canSendChanged)
    Q_OBJECT_BINDABLE_PROPERTY(AnnouncementComposeController, int, m_estimatedRecipientCount,
                               &AnnouncementComposeController::estimatedRecipientCountChanged)
};

} // namespace quorvalin
