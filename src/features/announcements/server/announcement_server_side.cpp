/*
 * Hooks announcements into a server module: first the delivery trigger, whose captureless handler
 * moves each event on to AnnouncementDelivery, then the access rules, which alone receive the root
 * user's email.
 */
#include "features/announcements/server/announcement_server_side.h"

#include "features/announcements/server/announcement_access_rules.h"
#include "features/announcements/server/announcement_delivery.h"
#include "platform/cloud/server/cloud_server_module.h"

#include <utility>

namespace quorvalin {

void AnnouncementServerSide::registerIn(CloudServerModule &module, const QString &rootUserEmail)
{
    module.addTrigger(AnnouncementDelivery::kTriggerName, AnnouncementDelivery::kPattern,
                      [](CloudTriggerEvent event) { return AnnouncementDelivery::handle(std::move(event)); });
    AnnouncementAccessRules::registerIn(module, rootUserEmail);
}

} // namespace quorvalin
