/*
 * Adds the access rules for a member's inbox, preferences and token documents to the server
 * module. Each rule demands a signed-in caller before it checks that the path belongs to that
 * caller. Preferences have a stricter check of their own, which also inspects the written fields.
 */
#include "features/notifications/server/notification_access_rules.h"

#include "platform/cloud/server/cloud_server_module.h"

namespace quorvalin {

namespace {

using NotificationRuleOperation = CloudRuleRequest::Operation;

bool allowsNotificationPreferences(const CloudRuleRequest &request)
{
    // Path segments count from zero: companies, company id, users, user id (3),
    // notification_preferences, document id (5).
    if (!request.isOwnUser(3))
        return false;
    // Reads and deletes pass before the document checks, so those apply to the remaining writes
    // only.
    if (request.isRead() || request.operation == NotificationRuleOperation::Delete)
        return true;
    // The rule's ** pattern can match deeper paths, hence the exact length of six.
    if (request.segments.size() != 6 || request.segments[5] != QLatin1String("global") || !request.incoming)
        return false;
    for (const auto &[key, value] : *request.incoming) {
        const bool flag = key == QLatin1String("orders") || key == QLatin1String("orderRevisions") || key == QLatin1String("productionStages")
                          || key == QLatin1String("orderCompletions");
        // {"orders": false} passes, {"orders": "no"} and {"other": true} do not. Fields left out
        // are not demanded.
        if (flag ? !value.isBool() : (key != QLatin1String("updatedAt") || !value.isTimestamp()))
            return false;
    }
    return true;
}

} // namespace

void NotificationAccessRules::registerIn(CloudServerModule &module)
{
    module.addRule(QStringLiteral("companies/*/users/*/notification_inbox/**"), [](const CloudRuleRequest &request, CloudRuleContext &) {
        return request.caller.uid && request.isRead() && request.isOwnUser(3);
    });
    module.addRule(QStringLiteral("companies/*/users/*/notification_preferences/**"), [](const CloudRuleRequest &request, CloudRuleContext &) {
        return request.caller.uid && allowsNotificationPreferences(request);
    });
    module.addRule(QStringLiteral("companies/*/users/*/notification_tokens/**"), [](const CloudRuleRequest &request, CloudRuleContext &) {
        return request.caller.uid && request.isOwnUser(3);
    });
}

} // namespace quorvalin
