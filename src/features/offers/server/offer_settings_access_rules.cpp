#include "features/offers/server/offer_settings_access_rules.h"

#include "core/utils/user_edit_policy.h"
#include "features/offers/server/offer_rule_standing.h"
#include "platform/cloud/security/cloud_access_rules.h"
#include "platform/cloud/server/cloud_server_module.h"

namespace quorvalin {

namespace {

// companies/{companyId}/...
constexpr int kSettingsRuleCompanySegment = 1;

// The caller's member record in the settings' company, if any.
std::optional<AppUser> settingsCaller(const CloudRuleRequest &request, CloudRuleContext &context)
{
    if (!request.caller.uid || request.caller.uid->isEmpty())
        return std::nullopt;
    return OfferRuleStanding::member(context, request.segments[kSettingsRuleCompanySegment], *request.caller.uid);
}

bool settingsCallerManages(const CloudRuleRequest &request, CloudRuleContext &context, const QString &rootUserEmail)
{
    const std::optional<AppUser> member = settingsCaller(request, context);
    return member && OfferRuleStanding::isManagerOrRoot(*member, rootUserEmail);
}

// The archive e-mail settings hold the SMTP password: only the root user reaches them. Sending
// reads them on the server with administrator rights.
bool settingsCallerIsRoot(const CloudRuleRequest &request, CloudRuleContext &context, const QString &rootUserEmail)
{
    const std::optional<AppUser> member = settingsCaller(request, context);
    return member && UserEditPolicy::isRootUser(*member, rootUserEmail);
}

} // namespace

void OfferSettingsAccessRules::registerIn(CloudServerModule &module, const QString &rootUserEmail)
{
    module.addRule(QStringLiteral("companies/*/offer_company_profile/**"),
                   [rootUserEmail](const CloudRuleRequest &request, CloudRuleContext &context) {
                       // The company check has passed: members read.
                       return request.isRead() || settingsCallerManages(request, context, rootUserEmail);
                   });
    module.addRule(QStringLiteral("companies/*/offer_archive_config/**"),
                   [rootUserEmail](const CloudRuleRequest &request, CloudRuleContext &context) {
                       return settingsCallerIsRoot(request, context, rootUserEmail);
                   });
}

} // namespace quorvalin
