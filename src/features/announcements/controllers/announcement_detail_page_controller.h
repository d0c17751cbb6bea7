#pragma once

#include "features/announcements/models/company_announcement.h"
#include "features/announcements/services/announcement_read_service.h"
#include "features/announcements/services/announcement_service.h"
#include "features/auth/models/app_user.h"
#include "platform/cloud/cloud_listener_registration.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace quorvalin {

// The detail page of one announcement: the live document (or the announcement handed in until
// it arrives), whether the signed-in user may see it, the company's user names for the delivery
// figures, and the read mark, written at most once per opening and only by a recipient.
class AnnouncementDetailPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Set once, before open() (from the page's Component.onCompleted).
    Q_PROPERTY(QString announcementId READ announcementId WRITE setAnnouncementId NOTIFY announcementIdChanged)
    // A CompanyAnnouncement from a list (AnnouncementListModel.announcementAt), or nothing.
    Q_PROPERTY(QVariant initialAnnouncement READ initialAnnouncement WRITE setInitialAnnouncement NOTIFY
                   initialAnnouncementChanged)
    // A ViewState.
    Q_PROPERTY(int viewState READ viewState NOTIFY changed)
    // The shown announcement's texts (empty while none is shown): id, title, body, senderName,
    // dateText, status, statusLabelKey, targetingSummary, recipientCountText,
    // deliveredDevicesText, skippedNoTokenCount, skippedNoTokenText, failedDeviceCount,
    // failedDevicesText.
    Q_PROPERTY(QVariantMap announcement READ announcement NOTIFY changed)
    // Root users and managers see the delivery figures.
    Q_PROPERTY(bool showsDeliveryFigures READ showsDeliveryFigures NOTIFY changed)
    // The names of the recipients without a push token, in the stored order (ids without a name).
    Q_PROPERTY(QStringList noTokenUserNames READ noTokenUserNames NOTIFY changed)
    Q_PROPERTY(QString languageCode READ languageCode WRITE setLanguageCode NOTIFY languageCodeChanged)

public:
    enum ViewState { NotFound, Shown, AccessDenied };
    Q_ENUM(ViewState)

    struct Dependencies {
        AnnouncementService service = AnnouncementService();
        AnnouncementReadService readService = AnnouncementReadService();
        std::function<std::optional<AppUser>()> currentUser = {};
        // The company's user names by id; empty: every member through the user repository.
        std::function<QCoro::Task<QHash<QString, QString>>()> loadUserNames = {};
        // The read mark; empty: readService.markRead.
        std::function<void(const QString &announcementId, const QString &userId)> markRead = {};
    };

    explicit AnnouncementDetailPageController(QObject *parent = nullptr);
    AnnouncementDetailPageController(Dependencies dependencies, QObject *parent);
    ~AnnouncementDetailPageController() override;

    const QString &announcementId() const { return m_announcementId; }
    void setAnnouncementId(const QString &id);
    QVariant initialAnnouncement() const;
    void setInitialAnnouncement(const QVariant &value);
    void setInitial(std::optional<CompanyAnnouncement> announcement);
    int viewState() const { return int(m_viewState); }
    QVariantMap announcement() const { return m_texts; }
    bool showsDeliveryFigures() const;
    QStringList noTokenUserNames() const;
    const QString &languageCode() const { return m_languageCode; }
    void setLanguageCode(const QString &code);
    const std::optional<CompanyAnnouncement> &shownAnnouncement() const;
    const QHash<QString, QString> &userNames() const { return m_userNames; }
    bool hasWrittenReadMark() const { return m_readMarkWritten; }

    // Starts the live document and the user-name load.
    Q_INVOKABLE void open();
    Q_INVOKABLE void close();
    // The signed-in user changed: the view is decided again.
    Q_INVOKABLE void refreshUser();

Q_SIGNALS:
    void announcementIdChanged();
    void initialAnnouncementChanged();
    void changed();
    void languageCodeChanged();

private:
    void update();
    QCoro::Task<void> loadUserNames(std::stop_token stop);

    Dependencies m_dependencies;
    QString m_announcementId;
    std::optional<CompanyAnnouncement> m_initial;
    std::optional<CompanyAnnouncement> m_latest;
    QHash<QString, QString> m_userNames;
    CloudListenerRegistration m_documentQuery;
    ViewState m_viewState = NotFound;
    QVariantMap m_texts;
    QString m_languageCode = QStringLiteral("en");
    bool m_readMarkWritten = false;
    // The stream failed with "permission-denied": the user may not see the document.
    bool m_denied = false;
    bool m_isOpen = false;
    std::stop_source m_stop;
};

} // namespace quorvalin
