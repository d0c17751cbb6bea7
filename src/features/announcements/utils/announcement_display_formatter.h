#pragma once

#include "features/announcements/models/announcement_send_status.h"
#include "features/announcements/models/announcement_targeting.h"
#include "platform/cloud/cloud_timestamp.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace quorvalin {

// The texts the announcement lists and the detail page derive from a record. Texts are looked
// up in the current interface language; QML callers pass the locale's name first so that their
// bindings follow a change of language.
class AnnouncementDisplayFormatter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr int kBodyPreviewLength = 80;

    // "All active users (3)", "2 selected users (1 active)", "Manager Permission, Create Orders
    // (4 active)", or "Recipients (4)" for permissions without a known label.
    static QString targetingSummaryLabel(int recipientCount, const AnnouncementTargeting &targeting);
    // The trimmed name from the map, or the id itself when it has none.
    static QString resolveUserName(const QString &userId, const QHash<QString, QString> &userNames);
    // The trimmed body; over 80 UTF-16 units its first 80 (one less when the 80th would split
    // a surrogate pair), trimmed again, and "…".
    Q_INVOKABLE static QString bodyPreview(const QString &body);
    // The time formatted as a date and a time in the number language; empty without a time.
    static QString dateText(const std::optional<CloudTimestamp> &time, const QString &numberLanguage);
    // "announcement_status_pending" and so on.
    static QString statusLabelKey(AnnouncementSendStatus status);
};

} // namespace quorvalin
