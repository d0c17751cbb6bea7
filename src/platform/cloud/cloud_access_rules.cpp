#include "platform/cloud/cloud_access_rules.h"

#include "platform/cloud/cloud_exception.h"

namespace quorvalin {

namespace {

using Operation = CloudRuleRequest::Operation;

// Patterns name collections or documents; "*" matches one segment, a trailing "**" any rest.
bool matchesPattern(const QStringList &pattern, const QStringList &segments)
{
    for (int i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == QLatin1String("**"))
            return true;
        if (i >= segments.size())
            return false;
        if (pattern[i] != QLatin1String("*") && pattern[i] != segments[i])
            return false;
    }
    return pattern.size() == segments.size();
}

// global_users/{uid}: the account's own entry maps it to its company.
// Read: only one's own. Create one's own: only for a company that does not exist yet, or one in
// which the account already has its member document (company registration writes the company
// with its first member, then the entry). A member of a company can create and change the
// entries of that company's members. Nobody changes their own companyId or isActive.
bool globalUserRule(const CloudRuleRequest &request, CloudRuleContext &context)
{
    if (request.segments.size() != 2)
        return false;
    const bool own = request.isOwnUser(1);
    if (request.isRead())
        return request.operation == Operation::Get && own;
    if (own) {
        if (request.operation == Operation::Create) {
            const QString companyId = request.incoming ? request.incoming->value(QStringLiteral("companyId")).toText() : QString();
            if (companyId.isEmpty())
                return false;
            const QString company = QStringLiteral("companies/") + companyId;
            return !context.read(company) || context.read(company + QStringLiteral("/users/") + *request.caller.uid);
        }
        if (request.operation == Operation::Update)
            return request.keepsField(QStringLiteral("companyId")) && request.keepsField(QStringLiteral("isActive"));
        return false;
    }
    const std::optional<QString> callerCompany = context.callerCompanyId(request.caller);
    if (!callerCompany)
        return false;
    const auto sameCompany = [&](const CloudMap *document) {
        return !document || document->value(QStringLiteral("companyId")).toText() == *callerCompany;
    };
    return sameCompany(request.existing()) && sameCompany(request.incoming);
}

// companies/{companyId}/users/{uid}: members of the company; nobody changes their own
// companyId or isActive.
bool companyMemberRule(const CloudRuleRequest &request, CloudRuleContext &)
{
    if (request.operation == Operation::Update && request.isOwnUser(3))
        return request.keepsField(QStringLiteral("companyId")) && request.keepsField(QStringLiteral("isActive"));
    return true;
}

bool openToCompany(const CloudRuleRequest &, CloudRuleContext &)
{
    return true;
}

// Documents of the older single-company layout, read once by the migration after sign-in.
bool legacyReadOnly(const CloudRuleRequest &request, CloudRuleContext &)
{
    return request.isRead();
}

struct RuleEntry {
    QStringList pattern;
    CloudAccessRules::Rule rule;
};

// Rules under companies/{companyId}, after the company check; first match wins.
const std::vector<RuleEntry> &companyRules()
{
    static const std::vector<RuleEntry> rules = {
        {{"companies", "*", "users", "*"}, companyMemberRule},
        {{"companies", "*", "**"}, openToCompany},
    };
    return rules;
}

// Top-level collections other than companies.
const std::vector<RuleEntry> &topLevelRules()
{
    static const std::vector<RuleEntry> rules = {
        {{"global_users", "**"}, globalUserRule},
        {{"users", "**"}, legacyReadOnly},
        {{"app_config", "**"}, legacyReadOnly},
        {{"organization_settings", "**"}, legacyReadOnly},
        {{"offers", "**"}, legacyReadOnly},
    };
    return rules;
}

const CloudAccessRules::Rule *findRule(const std::vector<RuleEntry> &rules, const QStringList &segments)
{
    for (const RuleEntry &entry : rules) {
        if (matchesPattern(entry.pattern, segments))
            return &entry.rule;
    }
    return nullptr;
}

// companies/{companyId}/...: the caller's own company; a caller without a company may only
// create the documents of a company that does not exist yet (company registration).
bool companyAccess(const CloudRuleRequest &request, CloudRuleContext &context)
{
    if (request.segments.size() < 2)
        return false; // listing all companies
    const QString companyId = request.segments[1];
    const std::optional<QString> callerCompany = context.callerCompanyId(request.caller);
    if (!callerCompany) {
        if (request.operation != Operation::Create)
            return false;
        if (context.read(QStringLiteral("companies/") + companyId))
            return false;
    } else if (*callerCompany != companyId) {
        return false;
    }
    const CloudAccessRules::Rule *rule = findRule(companyRules(), request.segments);
    return rule && (*rule)(request, context);
}

} // namespace

bool CloudRuleRequest::keepsField(const QString &field) const
{
    const CloudMap *stored = existing();
    const CloudValue *before = stored ? stored->find(field) : nullptr;
    const CloudValue *after = incoming ? incoming->find(field) : nullptr;
    if (!before || !after)
        return !before && !after;
    return *before == *after && before->type() == after->type();
}

std::optional<QString> CloudRuleContext::callerCompanyId(const CloudCaller &caller)
{
    if (!caller.uid || caller.uid->isEmpty())
        return std::nullopt;
    const std::optional<CloudMap> user = read(QStringLiteral("global_users/") + *caller.uid);
    if (!user)
        return std::nullopt;
    const QString companyId = user->value(QStringLiteral("companyId")).toText();
    if (companyId.isEmpty())
        return std::nullopt;
    return companyId;
}

bool CloudAccessRules::allows(const CloudRuleRequest &request, CloudRuleContext &context)
{
    if (request.caller.admin)
        return true;
    if (!request.caller.isAuthenticated() || request.segments.isEmpty())
        return false;
    if (request.segments.first() == QLatin1String("companies"))
        return companyAccess(request, context);
    const Rule *rule = findRule(topLevelRules(), request.segments);
    return rule && (*rule)(request, context);
}

void CloudAccessRules::check(const CloudRuleRequest &request, CloudRuleContext &context)
{
    if (!allows(request, context))
        throw CloudException::permissionDenied(QStringLiteral("refused by the access rules: ") + request.segments.join(QLatin1Char('/')));
}

} // namespace quorvalin
