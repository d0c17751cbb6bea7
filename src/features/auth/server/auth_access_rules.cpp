#include "features/auth/server/auth_access_rules.h"

#include "features/auth/server/global_user_rules.h"
#include "features/auth/server/member_record_rules.h"
#include "features/auth/server/session_access_rules.h"
#include "platform/cloud/server/cloud_server_module.h"

namespace quorvalin {

void AuthAccessRules::registerIn(CloudServerModule &module, const QString &rootUserEmail)
{
    // The session documents lie under the member record: their patterns are more specific and
    // the first matching rule decides, so they come first.
    SessionAccessRules::registerIn(module, rootUserEmail);
    module.addRule(QStringLiteral("companies/*/users/*"), MemberRecordRules::rule(rootUserEmail));
    module.addRule(QStringLiteral("global_users/**"), GlobalUserRules::rule(rootUserEmail));
}

} // namespace quorvalin
