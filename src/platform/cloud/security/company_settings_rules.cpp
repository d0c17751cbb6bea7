#include "platform/cloud/security/company_settings_rules.h"

#include "platform/cloud/security/cloud_access_rules.h"
#include "platform/cloud/server/cloud_server_module.h"

namespace quorvalin {

namespace {

// The caller's member record in the company the request addresses (segments[1]). It is read as
// the batch leaves it, so that registering a company can write its first manager and its
// settings in one batch; the member rules keep a member from raising its own flags.
std::optional<CloudMap> callerMemberRecord(const CloudRuleRequest &request, CloudRuleContext &context)
{
    if (!request.caller.uid || request.segments.size() < 2)
        return std::nullopt;
    return context.readAfter(QStringLiteral("companies/%1/users/%2").arg(request.segments[1], *request.caller.uid));
}

bool settingsFlag(const CloudMap &member, const char *field)
{
    const CloudValue *value = member.find(QString::fromLatin1(field));
    return value && value->isBool() && value->toBool();
}

bool isRootMember(const CloudMap &member, const QString &normalizedRootEmail)
{
    if (settingsFlag(member, "isRoot"))
        return true;
    const CloudValue *email = member.find(QStringLiteral("email"));
    return !normalizedRootEmail.isEmpty() && email && email->isText()
           && CompanySettingsRules::normalizedEmail(email->toText()) == normalizedRootEmail;
}

} // namespace

QString CompanySettingsRules::normalizedEmail(const QString &email)
{
    // QString::toLower follows the Unicode mapping, never the locale's.
    return email.trimmed().toLower();
}

void CompanySettingsRules::registerIn(CloudServerModule &module, const QString &rootUserEmail)
{
    const QString rootEmail = normalizedEmail(rootUserEmail);
    // Reads need nothing more than the company check, which has already passed.
    module.addRule(QStringLiteral("companies/*/*/root/organization_settings/global"),
                   [rootEmail](const CloudRuleRequest &request, CloudRuleContext &context) {
                       if (request.isRead())
                           return true;
                       const std::optional<CloudMap> member = callerMemberRecord(request, context);
                       return member && (settingsFlag(*member, "isManager") || isRootMember(*member, rootEmail));
                   });
    module.addRule(QStringLiteral("companies/*/app_config/global"), [rootEmail](const CloudRuleRequest &request, CloudRuleContext &context) {
        if (request.isRead())
            return true;
        const std::optional<CloudMap> member = callerMemberRecord(request, context);
        return member && isRootMember(*member, rootEmail);
    });
}

} // namespace quorvalin
