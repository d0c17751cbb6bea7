#include "platform/cloud/security/cloud_access_rules.h"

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

const QString kCompanyId = QStringLiteral("companyId");
const QString kIsActive = QStringLiteral("isActive");

QString companyPath(const QString &companyId)
{
    return QStringLiteral("companies/") + companyId;
}

// global_users/{uid}: the account's own entry maps it to its company. These are the engine's
// defaults; the application registers stricter rules for these entries and for the member
// records below (cloudServerSide()), which are asked first.
// Read: only one's own. Create one's own: only while registering a company that is free, or for
// a company in which the account already has its member document. A member of a company can
// create and change the entries of that company's members. Nobody changes their own companyId
// or isActive, and no client deletes an entry.
bool globalUserRule(const CloudRuleRequest &request, CloudRuleContext &context)
{
    if (request.segments.size() != 2)
        return false;
    const bool own = request.isOwnUser(1);
    if (request.isRead())
        return request.operation == Operation::Get && own;
    if (own) {
        if (request.operation == Operation::Create) {
            const QString companyId = request.incoming ? request.incoming->value(kCompanyId).toText() : QString();
            if (companyId.isEmpty())
                return false;
            return CloudAccessRules::companyIsFree(companyId, context) || context.read(companyPath(companyId) + QStringLiteral("/users/") + *request.caller.uid);
        }
        if (request.operation == Operation::Update)
            return request.keepsField(kCompanyId) && request.keepsField(kIsActive);
        return false;
    }
    // Accounts go with the server side's account deletion only.
    if (request.operation == Operation::Delete)
        return false;
    const std::optional<QString> callerCompany = context.callerStanding(request.caller).companyId;
    if (!callerCompany)
        return false;
    const auto sameCompany = [&](const CloudMap *document) {
        return !document || document->value(kCompanyId).toText() == *callerCompany;
    };
    return sameCompany(request.existing()) && sameCompany(request.incoming);
}

// companies/{companyId}: the company root document, as the engine's default: members read it,
// nobody deletes it; the application registers the full rule (CompanySettingsRules).
bool companyRootRule(const CloudRuleRequest &request, CloudRuleContext &)
{
    return request.operation != Operation::Delete;
}

// companies/{companyId}/users/{uid}: members of the company; nobody changes their own
// companyId or isActive, and the last members are removed only by the server side.
bool companyMemberRule(const CloudRuleRequest &request, CloudRuleContext &context)
{
    if (request.operation == Operation::Update && request.isOwnUser(3))
        return request.keepsField(kCompanyId) && request.keepsField(kIsActive);
    if (request.operation == Operation::Delete)
        return context.hasDocumentsAfter(request.segments.mid(0, 3).join(QLatin1Char('/')));
    return true;
}

// companies/{companyId}/users: members list each other.
bool membersListRule(const CloudRuleRequest &request, CloudRuleContext &)
{
    return request.operation == Operation::List;
}

// Documents of the older single-company layout, read once by the migration after sign-in. They
// belong to the company that older installations became, so only its members read them.
bool legacyReadOnly(const CloudRuleRequest &request, CloudRuleContext &context)
{
    return request.isRead() && context.callerStanding(request.caller).companyId == CloudAccessRules::kOlderLayoutCompanyId;
}

using RuleEntry = CloudAccessRules::Entry;

// Rules under companies/{companyId}, after the company check; first match wins. Anything else
// under a company is closed until a rule opens it.
const std::vector<RuleEntry> &companyRules()
{
    static const std::vector<RuleEntry> rules = {
        {{"companies", "*"}, companyRootRule},
        {{"companies", "*", "users"}, membersListRule},
        {{"companies", "*", "users", "*"}, companyMemberRule},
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
// create the documents of a company that is free (company registration).
bool companyAccess(const CloudRuleRequest &request, const std::optional<QString> &callerCompany, CloudRuleContext &context,
                   const CloudAccessRules::Table &registered)
{
    if (request.segments.size() < 2)
        return false; // listing all companies
    const QString companyId = request.segments[1];
    if (!callerCompany) {
        // The older layout's company comes into being only through the migration, for accounts
        // that layout names: registering it would bind its members to whoever came first.
        if (request.operation != Operation::Create || companyId == CloudAccessRules::kOlderLayoutCompanyId
            || !CloudAccessRules::companyIsFree(companyId, context))
            return false;
    } else if (*callerCompany != companyId) {
        return false;
    }
    const CloudAccessRules::Rule *rule = findRule(registered, request.segments);
    if (!rule)
        rule = findRule(companyRules(), request.segments);
    return rule && (*rule)(request, context);
}

// What an inactive member may still do: read its own global user entry and member record, so
// the application can say why it is locked out.
bool inactiveMemberAccess(const CloudRuleRequest &request, const CloudCallerStanding &standing)
{
    if (request.operation != Operation::Get)
        return false;
    const QStringList &segments = request.segments;
    if (segments.size() == 2 && segments[0] == QLatin1String("global_users"))
        return request.isOwnUser(1);
    return standing.companyId && segments.size() == 4 && segments[0] == QLatin1String("companies") && segments[1] == *standing.companyId
           && segments[2] == QLatin1String("users") && request.isOwnUser(3);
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

CloudCallerStanding CloudRuleContext::callerStanding(const CloudCaller &caller)
{
    CloudCallerStanding standing;
    if (!caller.uid || caller.uid->isEmpty())
        return standing;
    const std::optional<CloudMap> user = read(QStringLiteral("global_users/") + *caller.uid);
    if (!user)
        return standing;
    const auto inactive = [](const CloudMap &document) {
        const CloudValue *flag = document.find(kIsActive);
        return flag && flag->isBool() && !flag->toBool();
    };
    standing.active = !inactive(*user);
    const QString companyId = user->value(kCompanyId).toText();
    if (companyId.isEmpty())
        return standing;
    standing.companyId = companyId;
    if (standing.active) {
        const std::optional<CloudMap> member = read(companyPath(companyId) + QStringLiteral("/users/") + *caller.uid);
        standing.active = !member || !inactive(*member);
    }
    return standing;
}

bool CloudAccessRules::companyIsFree(const QString &companyId, CloudRuleContext &context)
{
    return !context.hasDocumentsUnder(companyPath(companyId)) && !context.anyDocumentWith(QStringLiteral("global_users"), kCompanyId, companyId);
}

bool CloudAccessRules::allows(const CloudRuleRequest &request, CloudRuleContext &context, const Table &registered)
{
    if (request.caller.admin)
        return true;
    if (!request.caller.isAuthenticated() || request.segments.isEmpty())
        return false;
    const CloudCallerStanding standing = context.callerStanding(request.caller);
    if (!standing.active)
        return inactiveMemberAccess(request, standing);
    if (request.segments.first() == QLatin1String("companies"))
        return companyAccess(request, standing.companyId, context, registered);
    const Rule *rule = findRule(registered, request.segments);
    if (!rule)
        rule = findRule(topLevelRules(), request.segments);
    return rule && (*rule)(request, context);
}

void CloudAccessRules::check(const CloudRuleRequest &request, CloudRuleContext &context, const Table &registered)
{
    if (!allows(request, context, registered))
        throw CloudException::permissionDenied(QStringLiteral("refused by the access rules: ") + request.segments.join(QLatin1Char('/')));
}

} // namespace quorvalin
