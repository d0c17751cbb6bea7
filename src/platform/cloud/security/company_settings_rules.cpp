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

bool isRootOrManager(const CloudRuleRequest &request, CloudRuleContext &context, const QString &rootEmail)
{
    const std::optional<CloudMap> member = callerMemberRecord(request, context);
    return member && (settingsFlag(*member, "isManager") || isRootMember(*member, rootEmail));
}

// A company or product root document: idField names the segment it must carry.
bool allowsRootDocument(const CloudRuleRequest &request, CloudRuleContext &context, const QString &rootEmail, const QString &idField,
                        const QString &id)
{
    using Operation = CloudRuleRequest::Operation;
    const QString bootstrappedAt = QStringLiteral("bootstrappedAt");
    switch (request.operation) {
    case Operation::Get:
    case Operation::List:
        return true;
    case Operation::Delete:
        return false;
    case Operation::Create: {
        // The company check lets only its members, or the registration of a free company, here.
        const CloudMap &created = *request.incoming;
        for (const QString &key : created.keys()) {
            if (key != idField && key != bootstrappedAt && key != QLatin1String("updatedAt"))
                return false;
        }
        const CloudValue *value = created.find(idField);
        if (!value || !value->isText() || value->toText() != id)
            return false;
        const QString companyPath = QStringLiteral("companies/") + request.segments[1];
        // A product root comes with the registration of its company.
        if (idField != QLatin1String("companyId"))
            return !context.read(companyPath);
        if (context.callerStanding(request.caller).companyId)
            return true; // a member restores its missing company document
        // A registration binds its account to the company and writes its member record with it.
        const QString uid = request.caller.uid.value_or(QString());
        const std::optional<CloudMap> entry = context.readAfter(QStringLiteral("global_users/") + uid);
        return entry && entry->value(QStringLiteral("companyId")) == CloudValue(id) && context.readAfter(companyPath + QStringLiteral("/users/") + uid);
    }
    case Operation::Update:
        return request.keepsField(idField) && request.keepsField(bootstrappedAt) && isRootOrManager(request, context, rootEmail);
    }
    return false;
}

// The migration's copy of the older layout's tank: the document as the older layout holds it.
bool allowsTankCopy(const CloudRuleRequest &request, CloudRuleContext &context)
{
    if (request.isRead())
        return true;
    if (request.operation != CloudRuleRequest::Operation::Create || request.segments[1] != CloudAccessRules::kOlderLayoutCompanyId)
        return false;
    const std::optional<CloudMap> original = context.read(QStringLiteral("users/default_user/configs/current_tank"));
    return original && *original == *request.incoming;
}

} // namespace

void CompanySettingsRules::registerCompanyDocumentsIn(CloudServerModule &module, const QString &rootUserEmail)
{
    const QString rootEmail = normalizedEmail(rootUserEmail);
    module.addRule(QStringLiteral("companies/*"), [rootEmail](const CloudRuleRequest &request, CloudRuleContext &context) {
        return allowsRootDocument(request, context, rootEmail, QStringLiteral("companyId"), request.segments[1]);
    });
    module.addRule(QStringLiteral("companies/*/*/root/configs/current_tank"), [](const CloudRuleRequest &request, CloudRuleContext &context) {
        return allowsTankCopy(request, context);
    });
    module.addRule(QStringLiteral("companies/*/*/root"), [rootEmail](const CloudRuleRequest &request, CloudRuleContext &context) {
        return allowsRootDocument(request, context, rootEmail, QStringLiteral("productId"), request.segments[2]);
    });
}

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
