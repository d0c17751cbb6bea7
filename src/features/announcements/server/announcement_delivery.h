#pragma once

#include "platform/cloud/server/cloud_trigger_registry.h"

#include <QCoroTask>
#include <QString>

#include <chrono>

namespace quorvalin {

// The server side's delivery of a new announcement (companies/{companyId}/announcements/{id},
// created "pending"), run by its trigger on the event's administrator database:
// 1. A document that is gone or no longer pending is left alone; one that is malformed fails
//    ("invalid_announcement").
// 2. Another announcement of the company created (its document's create time) less than five
//    minutes before this one fails it ("send_interval_not_elapsed"). Commit times increase
//    strictly per company, so of two sends at once the later one fails.
// 3. Recipients: the targeted active members without the sender, by the compose form's estimate
//    over the member records and global_users' "isActive" (one query each); none fails it
//    ("no_recipients"). The list is stored on the still pending document before any entry is
//    written, and a rerun serves that list.
// 4. Each recipient's inbox entry users/{uid}/notification_inbox/{announcementId}, in batches of
//    at most 500 writes with a turn of the event loop between them.
// 5. "sent" with its results: no push on the desktop, so no device reached and every recipient
//    inbox only.
// Every step writes what the event determines, so a rerun (at least once, maybe in another
// process, maybe after one that died midway) leaves one entry per recipient and one result.
namespace AnnouncementDelivery {

inline constexpr std::chrono::minutes kSendInterval{5};
inline const QString kTriggerName = QStringLiteral("announcementDelivery");
inline const QString kPattern = QStringLiteral("companies/{companyId}/announcements/{announcementId}");

inline const QString kReasonInterval = QStringLiteral("send_interval_not_elapsed");
inline const QString kReasonNoRecipients = QStringLiteral("no_recipients");
inline const QString kReasonInvalid = QStringLiteral("invalid_announcement");

QCoro::Task<void> handle(CloudTriggerEvent event);

} // namespace AnnouncementDelivery

} // namespace quorvalin
