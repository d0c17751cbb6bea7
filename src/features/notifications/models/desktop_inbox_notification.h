#pragma once

#include "features/notifications/models/notification_payload.h"
#include "platform/cloud/cloud_map.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace quorvalin {

// A text the server names by its key in the text table, with the values of its "{name}"
// placeholders, so that each reader renders it in its own interface language.
struct NotificationTextKey {
    QString key;
    // Placeholder name (without braces) and value, in stored order.
    std::vector<std::pair<QString, QString>> args;

    bool operator==(const NotificationTextKey &other) const = default;
};

// One parsed notification inbox entry, users/{uid}/notification_inbox/{entryId} under the company.
//
// Stored form (written by the server side, read only here):
//   "createdAt"  timestamp, the write's server time; readers listen for later ones
//   "type", "companyId", "route", "orderId", "offerId", "announcementId", "discountRequestId",
//   "stageName", "orderNumber", "offerNumber", "workOrderLabel", "customerTitle", "volumeLabel",
//   "materialLabel"   texts: the NotificationPayload fields
//   "title", "body"   texts, optional: the server's own wording (the company's language or none)
//   "titleKey", "bodyKey"   texts, optional: text-table keys of the title and body
//   "titleArgs", "bodyArgs" maps of text to text, optional: the keys' "{name}" values
// A desktop notice shows a key the reader's table knows, in the interface language, its
// placeholders filled from the arguments; otherwise it falls back to "title"/"body". A field of
// another kind than listed is read as missing; an argument whose value is not text is left out.
class DesktopInboxNotification {
public:
    DesktopInboxNotification(NotificationPayload payload, std::optional<QString> title, std::optional<QString> body,
                             std::optional<NotificationTextKey> titleKey = std::nullopt,
                             std::optional<NotificationTextKey> bodyKey = std::nullopt);

    // The entry's fields; nothing when the payload does not parse.
    static std::optional<DesktopInboxNotification> fromFirestore(const CloudMap &data);

    const NotificationPayload &payload() const { return m_payload; }
    // Exactly as stored, not trimmed.
    const std::optional<QString> &title() const { return m_title; }
    const std::optional<QString> &body() const { return m_body; }
    const std::optional<NotificationTextKey> &titleKey() const { return m_titleKey; }
    const std::optional<NotificationTextKey> &bodyKey() const { return m_bodyKey; }

    bool operator==(const DesktopInboxNotification &other) const = default;

private:
    NotificationPayload m_payload;
    std::optional<QString> m_title;
    std::optional<QString> m_body;
    std::optional<NotificationTextKey> m_titleKey;
    std::optional<NotificationTextKey> m_bodyKey;
};

} // namespace quorvalin
