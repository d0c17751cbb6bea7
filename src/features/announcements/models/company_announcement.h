#pragma once

#include "features/announcements/models/announcement_send_status.h"
#include "features/announcements/models/announcement_targeting.h"
#include "platform/cloud/cloud_map.h"
#include "platform/cloud/cloud_timestamp.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quorvalin {

// One announcement of a company: what the sender wrote and whom it addressed, and the delivery
// results the server side writes back into the same document. Immutable.
class CompanyAnnouncement {
public:
    // Every field, in declaration order; defaults are those of a freshly composed announcement.
    struct Fields {
        QString id = {};
        QString title = {};
        QString body = {};
        AnnouncementSendStatus status = AnnouncementSendStatus::Pending;
        QString sentByUserId = {};
        QString sentByDisplayName = {};
        std::optional<CloudTimestamp> createdAt = {};
        std::optional<CloudTimestamp> sentAt = {};
        AnnouncementTargeting targeting = {};
        QStringList resolvedRecipientUids = {};
        int resolvedRecipientCount = 0;
        int skippedNoTokenCount = 0;
        QStringList skippedNoTokenUserIds = {};
        int deliveredDeviceCount = 0;
        int failedDeviceCount = 0;
        std::optional<QString> failureReason = {};
        int schemaVersion = 1;

        bool operator==(const Fields &other) const = default;
    };

    static constexpr int kSchemaVersion = 1;

    CompanyAnnouncement() = default;
    explicit CompanyAnnouncement(Fields fields) : m_fields(std::move(fields)) {}

    const Fields &fields() const { return m_fields; }
    const QString &id() const { return m_fields.id; }
    const QString &title() const { return m_fields.title; }
    const QString &body() const { return m_fields.body; }
    AnnouncementSendStatus status() const { return m_fields.status; }
    const QString &sentByUserId() const { return m_fields.sentByUserId; }
    const QString &sentByDisplayName() const { return m_fields.sentByDisplayName; }
    const std::optional<CloudTimestamp> &createdAt() const { return m_fields.createdAt; }
    const std::optional<CloudTimestamp> &sentAt() const { return m_fields.sentAt; }
    const AnnouncementTargeting &targeting() const { return m_fields.targeting; }
    const QStringList &resolvedRecipientUids() const { return m_fields.resolvedRecipientUids; }
    int resolvedRecipientCount() const { return m_fields.resolvedRecipientCount; }
    int skippedNoTokenCount() const { return m_fields.skippedNoTokenCount; }
    const QStringList &skippedNoTokenUserIds() const { return m_fields.skippedNoTokenUserIds; }
    int deliveredDeviceCount() const { return m_fields.deliveredDeviceCount; }
    int failedDeviceCount() const { return m_fields.failedDeviceCount; }
    const std::optional<QString> &failureReason() const { return m_fields.failureReason; }
    int schemaVersion() const { return m_fields.schemaVersion; }

    // The document id is the record's id (the stored "id" is not read). Missing, null or unknown
    // values take their defaults; a value of the wrong stored type (a number for a text, a text
    // for a count, a "targetingLabel" that is no text) fails the whole record with TypeError.
    static CompanyAnnouncement fromFirestore(const CloudMap &data, const QString &documentId);
    // The map written at creation: "id", "title", "body", "status" (always "pending"),
    // "sentByUserId", "sentByDisplayName", "createdAt" (the given time), "targeting",
    // "schemaVersion", in that order. No server-side field is written.
    CloudMap toCreateFirestore(CloudTimestamp createdAt) const;

    bool operator==(const CompanyAnnouncement &other) const = default;

private:
    Fields m_fields;
};

} // namespace quorvalin
