#pragma once

#include "features/notifications/models/desktop_inbox_notification.h"
#include "features/notifications/models/notification_payload.h"

#include <QHash>
#include <QString>

#include <optional>

namespace quorvalin {

// The title and body of a desktop notice, from an inbox entry's stored texts and payload.
namespace NotificationDisplayCopy {

// The trimmed title; else for "production_stage_changed" the trimmed stage name; else the raw type.
QString resolveTitle(const std::optional<QString> &title, const NotificationPayload &payload);
// "number · label", the number alone, or empty.
QString resolveSubtitle(const NotificationPayload &payload);
// Up to three lines (order line, customer, volume · material), else the trimmed body.
QString resolveAndroidBody(const std::optional<QString> &body, const NotificationPayload &payload);
// What the notice shows as its body: the trimmed body, else resolveAndroidBody.
QString resolveShownBody(const std::optional<QString> &body, const NotificationPayload &payload);

// The key's text from the given table with each "{name}" replaced by its argument; nothing when
// the table lacks the key or its text is empty.
std::optional<QString> renderTextKey(const NotificationTextKey &textKey, const QHash<QString, QString> &texts);
// The same against the current interface language; nothing also when that table cannot be read.
std::optional<QString> renderTextKey(const NotificationTextKey &textKey);

// The notice's title and body: a key the current table knows replaces the stored text it stands
// for, then the title and body rules apply.
QString shownTitleOf(const DesktopInboxNotification &notification);
QString shownBodyOf(const DesktopInboxNotification &notification);

} // namespace NotificationDisplayCopy

} // namespace quorvalin
