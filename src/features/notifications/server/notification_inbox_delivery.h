#pragma once

#include "features/notifications/server/notification_record_events.h"
#include "platform/cloud/cloud_map.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace quorvalin {

class CloudDatabase;

// Writes the inbox entries of a record's events (NotificationRecordEvents) for the members they
// concern, on the administrator database of a trigger. Recipients of an event: the active members
// of the company (global user entry and member record not "isActive": false) other than the one who
// made the change; for an event with an addressee that user alone, otherwise those who may view the
// order, to whom its category is visible and who left it on (no preferences document: on).
// Entries are users/{uid}/notification_inbox/{type}_{recordId}_{sequence}[_{n}], keyed by the
// commit's sequence in its realm, so a rerun of the event writes the same entries again.
namespace NotificationInboxDelivery {

QCoro::Task<void> deliver(std::shared_ptr<CloudDatabase> database, QString companyId, QString recordId, qint64 sequence,
                          std::vector<NotificationRecordEvents::Event> events, std::optional<Order> order, QString rootUserEmail);

QString entryId(const NotificationRecordEvents::Event &event, const QString &recordId, qint64 sequence);
// The entry as stored: "createdAt" the write's server time, the payload fields the event holds,
// "title" in English for readers without the key, "titleKey" and "titleArgs" where a key applies.
CloudMap entryOf(const QString &companyId, const NotificationRecordEvents::Event &event);

} // namespace NotificationInboxDelivery

} // namespace quorvalin
