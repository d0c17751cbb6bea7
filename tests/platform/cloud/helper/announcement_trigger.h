#pragma once

#include "platform/cloud/cloud_database.h"
#include "platform/cloud/server/cloud_trigger_registry.h"

#include <QCoroTask>

namespace quorvalin::test {

// The trigger the tests and the helper process register under one name. It keeps a delivery
// document per announcement, keyed by the announcement's path and written with set, as the
// trigger contract asks: a second run for the same event leaves the one delivery as it was.
namespace AnnouncementTrigger {

inline QString name()
{
    return QStringLiteral("deliverAnnouncement");
}

inline QString pattern()
{
    return QStringLiteral("companies/{companyId}/announcements/{id}");
}

inline QString deliveryPath(const QString &companyId, const QString &announcementId)
{
    return QStringLiteral("companies/%1/deliveries/%2").arg(companyId, announcementId);
}

inline QCoro::Task<void> deliver(CloudTriggerEvent event)
{
    const QString path = deliveryPath(event.parameters.value(QStringLiteral("companyId")), event.parameters.value(QStringLiteral("id")));
    const CloudMap delivery{{"announcement", event.path},
                            {"title", event.after ? event.after->value(QStringLiteral("title")) : CloudValue()},
                            {"realm", event.realm},
                            {"sequence", event.sequence}};
    auto writing = event.database->set(path, delivery);
    co_await writing;
}

} // namespace AnnouncementTrigger

} // namespace quorvalin::test
