#pragma once

#include "features/announcements/models/company_announcement.h"

#include <QAbstractListModel>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace quorvalin {

// The rows of one announcement list as QML draws them, from the latest records of its one live
// query. Rows change in place by id, so a list never empties on screen between two snapshots.
// Texts follow languageCode (the number language of the dates; the interface texts are read
// again when it changes).
class AnnouncementListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the announcements page controller")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // The first list (or failure) has arrived.
    Q_PROPERTY(bool hasLoaded READ hasLoaded NOTIFY hasLoadedChanged)
    // The stream failed; the list then shows its empty state.
    Q_PROPERTY(bool hasError READ hasError NOTIFY hasErrorChanged)
    Q_PROPERTY(QString languageCode READ languageCode WRITE setLanguageCode NOTIFY languageCodeChanged)

public:
    enum Role {
        AnnouncementIdRole = Qt::UserRole + 1,
        TitleRole,
        PreviewRole,
        SenderNameRole,
        // sentAt, or createdAt without it.
        DateTextRole,
        // sentAt alone (the standard inbox list).
        SentDateTextRole,
        TargetingSummaryRole,
        // An AnnouncementSendStatus.
        StatusRole,
        StatusLabelKeyRole,
        IsUnreadRole,
        IsFirstRole,
        IsLastRole,
    };
    Q_ENUM(Role)

    // Inbox lists mark rows unread by the user's read marks; history lists do not.
    explicit AnnouncementListModel(bool marksUnread, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_records.size()); }
    bool hasLoaded() const { return m_hasLoaded; }
    bool hasError() const { return m_hasError; }
    const QString &languageCode() const { return m_languageCode; }
    void setLanguageCode(const QString &code);
    const std::vector<CompanyAnnouncement> &records() const { return m_records; }
    // The first set of read marks has arrived (or failed: every row then stays unread).
    bool hasReadIds() const { return m_hasReadIds; }

    // The record of a row as a QVariant (CompanyAnnouncement), for the detail page; invalid
    // outside the rows.
    Q_INVOKABLE QVariant announcementAt(int row) const;
    Q_INVOKABLE QString announcementIdAt(int row) const;

    // A new list from the stream: rows of kept ids are updated in place.
    void applyRecords(const std::vector<CompanyAnnouncement> &records);
    void applyReadIds(const QSet<QString> &readIds);
    void applyFailure();
    // Back to no rows, not loaded.
    void clear();

Q_SIGNALS:
    void countChanged();
    void hasLoadedChanged();
    void hasErrorChanged();
    void languageCodeChanged();
    // The first list or failure arrived.
    void firstDataArrived();
    void firstReadIdsArrived();

private:
    void markLoaded();

    std::vector<CompanyAnnouncement> m_records;
    QSet<QString> m_readIds;
    bool m_marksUnread = false;
    bool m_hasReadIds = false;
    QString m_languageCode = QStringLiteral("en");
    bool m_hasLoaded = false;
    bool m_hasError = false;
};

} // namespace quorvalin

Q_DECLARE_METATYPE(quorvalin::CompanyAnnouncement)
