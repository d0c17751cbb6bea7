/*
 * Turns a stored announcement document into an immutable record, and a composed announcement into
 * the map written at creation. fromFirestore reads field by field through small helpers that share
 * one policy: a missing or null value gives a default, while a text or count of the wrong type
 * throws TypeError out of the whole call, so no half-read record gets out. Dates are more lenient
 * and come back empty when they cannot be read. toCreateFirestore writes only the sender's part,
 * so a record sent through it and read back loses its delivery results.
 */
#include "features/announcements/models/company_announcement.h"

#include "common/utils/local_date_time.h"
#include "platform/cloud/cloud_value.h"
#include "platform/errors/type_error.h"


#include <algorithm>
#include <cmath>
#include <limits>

namespace quorvalin {

namespace {

// These keys are the stored names, used for both reading and writing. Changing one makes existing
// documents read as if the field were missing. The server sources spell "status",
// "resolvedRecipientUids" and others as their own literals, so a rename has to reach them too.
const QString kAnnouncementId = QStringLiteral("id");
const QString kAnnouncementTitle = QStringLiteral("title");
const QString kAnnouncementBody = QStringLiteral("body");
const QString kAnnouncementStatus = QStringLiteral("status");
const QString kAnnouncementSentByUserId = QStringLiteral("sentByUserId");
const QString kAnnouncementSentByDisplayName = QStringLiteral("sentByDisplayName");
const QString kAnnouncementCreatedAt = QStringLiteral("createdAt");
const QString kAnnouncementSentAt = QStringLiteral("sentAt");
const QString kAnnouncementTargeting = QStringLiteral("targeting");
const QString kAnnouncementResolvedUids = QStringLiteral("resolvedRecipientUids");
const QString kAnnouncementResolvedCount = QStringLiteral("resolvedRecipientCount");
const QString kAnnouncementTargetingLabel = QStringLiteral("targetingLabel");
const QString kAnnouncementSkippedCount = QStringLiteral("skippedNoTokenCount");
const QString kAnnouncementSkippedUserIds = QStringLiteral("skippedNoTokenUserIds");
const QString kAnnouncementDeliveredCount = QStringLiteral("deliveredDeviceCount");
const QString kAnnouncementFailedCount = QStringLiteral("failedDeviceCount");
const QString kAnnouncementFailureReason = QStringLiteral("failureReason");
const QString kAnnouncementSchemaVersion = QStringLiteral("schemaVersion");

// Keeps three cases apart: nothing for a missing or null value, the text itself (even an empty
// one), and an exception for any other type.
std::optional<QString> announcementOptionalText(const CloudMap &data, const QString &key)
{
    const CloudValue *value = data.find(key);
    if (!value || value->isNull())
        return std::nullopt;
    if (!value->isText())
        throw TypeError(QStringLiteral("Announcement field \"%1\" is not a text").arg(key));
    return value->toText();
}

// Folds a missing text into an empty one, so callers cannot tell the two apart. Fields where that
// matters, such as the failure reason, use announcementOptionalText directly.
QString announcementText(const CloudMap &data, const QString &key)
{
    return announcementOptionalText(data, key).value_or(QString());
}

int announcementInteger(const CloudMap &data, const QString &key, int fallback)
{
    const CloudValue *value = data.find(key);
    if (!value || value->isNull())
        return fallback;
    // A stored integer has 64 bits, so it is clamped before narrowing: 3000000000 becomes
    // 2147483647 instead of an unrelated number.
    if (value->isInteger())
        return int(std::clamp<qint64>(value->toInteger(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    if (value->isDouble()) {
        // Truncating comes before the range check, so 2147483647.5 is cut to 2147483647 and
        // accepted, and -2.9 becomes -2. Unlike an integer, a double out of range is not clamped:
        // 3e9 gives the fallback.
        const double number = std::trunc(value->toDouble());
        // NaN and values beyond int give the default rather than undefined conversions.
        if (!std::isfinite(number) || std::abs(number) > double(std::numeric_limits<int>::max()))
            return fallback;
        return int(number);
    }
    throw TypeError(QStringLiteral("Announcement field \"%1\" is not a number").arg(key));
}

// A timestamp is taken as it is; other scalar values are turned into text and handed to the ISO
// 8601 parser. Nothing here throws for a wrong type, so a bad date costs only the date and not the
// record.
std::optional<CloudTimestamp> announcementDate(const CloudMap &data, const QString &key)
{
    const CloudValue *value = data.find(key);
    if (!value || value->isNull())
        return std::nullopt;
    if (value->isTimestamp())
        return value->toTimestamp();
    QString text;
    if (value->isText())
        text = value->toText();
    else if (value->isInteger())
        text = QString::number(value->toInteger());
    else if (value->isDouble())
        text = QString::number(value->toDouble());
    else if (value->isBool())
        text = value->toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // A list or a map matched no branch above, so its text is still empty here and ends as no
    // date, just like a blank text.
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // With a zone the text names an instant; without one it is local time.
    const std::optional<LocalDateTime> parsed = LocalDateTime::parseIso8601(text);
    if (!parsed)
        return std::nullopt;
    return CloudTimestamp(parsed->microsecondsSinceEpoch());
}

// A status that is missing, or whose name is unknown, reads as pending; one that is not a text
// throws through announcementOptionalText.
AnnouncementSendStatus announcementStatus(const CloudMap &data)
{
    const std::optional<QString> name = announcementOptionalText(data, kAnnouncementStatus);
    if (!name)
        return AnnouncementSendStatus::Pending;
    return AnnouncementSendStatusNames::fromName(*name).value_or(AnnouncementSendStatus::Pending);
}

} // namespace

CompanyAnnouncement CompanyAnnouncement::fromFirestore(const CloudMap &data, const QString &documentId)
{
    // Never kept, but a label of the wrong type marks a document the application did not write.
    if (const CloudValue *label = data.find(kAnnouncementTargetingLabel); label && !label->isNull() && !label->isText())
        throw TypeError(QStringLiteral("Announcement field \"targetingLabel\" is not a text"));

    Fields fields;
    fields.id = documentId;
    fields.title = announcementText(data, kAnnouncementTitle);
    fields.body = announcementText(data, kAnnouncementBody);
    fields.status = announcementStatus(data);
    fields.sentByUserId = announcementText(data, kAnnouncementSentByUserId);
    fields.sentByDisplayName = announcementText(data, kAnnouncementSentByDisplayName);
    fields.createdAt = announcementDate(data, kAnnouncementCreatedAt);
    fields.sentAt = announcementDate(data, kAnnouncementSentAt);
    // A targeting value that is not a map is passed over without an error and leaves the default
    // targeting of Fields in place.
    if (const CloudValue *targeting = data.find(kAnnouncementTargeting); targeting && targeting->isMap())
        fields.targeting = AnnouncementTargeting::fromFirestore(targeting->toMap());
    fields.resolvedRecipientUids = announcementTextList(data.find(kAnnouncementResolvedUids));
    fields.resolvedRecipientCount = announcementInteger(data, kAnnouncementResolvedCount, 0);
    fields.skippedNoTokenCount = announcementInteger(data, kAnnouncementSkippedCount, 0);
    fields.skippedNoTokenUserIds = announcementTextList(data.find(kAnnouncementSkippedUserIds));
    fields.deliveredDeviceCount = announcementInteger(data, kAnnouncementDeliveredCount, 0);
    fields.failedDeviceCount = announcementInteger(data, kAnnouncementFailedCount, 0);
    fields.failureReason = announcementOptionalText(data, kAnnouncementFailureReason);
    // A document without a version counts as the current one, so raising kSchemaVersion would also
    // change how such documents read.
    fields.schemaVersion = announcementInteger(data, kAnnouncementSchemaVersion, kSchemaVersion);
    return CompanyAnnouncement(std::move(fields));
}

// The record's own status and creation time are ignored in favour of "pending" and the argument.
// The create rule compares "sentByUserId" with the signed-in caller, so the sender must be set to
// that user beforehand or the write is refused.
CloudMap CompanyAnnouncement::toCreateFirestore(CloudTimestamp createdAt) const
{
    return CloudMap{
        {kAnnouncementId, m_fields.id},
        {kAnnouncementTitle, m_fields.title},
        {kAnnouncementBody, m_fields.body},
        {kAnnouncementStatus, AnnouncementSendStatusNames::name(AnnouncementSendStatus::Pending)},
        {kAnnouncementSentByUserId, m_fields.sentByUserId},
        {kAnnouncementSentByDisplayName, m_fields.sentByDisplayName},
        {kAnnouncementCreatedAt, createdAt},
        {kAnnouncementTargeting, m_fields.targeting.toFirestore()},
        {kAnnouncementSchemaVersion, m_fields.schemaVersion},
    };
}

} // namespace quorvalin
