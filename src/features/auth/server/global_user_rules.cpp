#include "features/auth/server/global_user_rules.h"

#include "core/utils/user_edit_policy.h"
#include "features/auth/server/company_member_standing.h"

namespace quorvalin {

namespace {

using EntryOperation = CloudRuleRequest::Operation;
namespace EntryStanding = CompanyMemberStanding;

const QString kEntryCompanyId = QStringLiteral("companyId");
const QString kEntryIsActive = QStringLiteral("isActive");

QString entryCompany(const CloudMap *entry)
{
    return entry ? entry->value(kEntryCompanyId).toText() : QString();
}

// As the rules read it: only an explicit false switches an account off.
bool entryActive(const CloudMap *entry)
{
    const CloudValue *flag = entry ? entry->find(kEntryIsActive) : nullptr;
    return !(flag && flag->isBool() && !flag->toBool());
}

// One's own entry. Bound already: its company and access stay. Not bound yet: it names a company
// in which the account has its member record, or the free company it registers in this batch.
bool allowsOwnEntry(const CloudRuleRequest &request, CloudRuleContext &context)
{
    const CloudMap *stored = request.existing();
    if (!entryCompany(stored).isEmpty())
        return request.keepsField(kEntryCompanyId) && request.keepsField(kEntryIsActive);
    const QString companyId = entryCompany(request.incoming);
    if (companyId.isEmpty() || entryActive(stored) != entryActive(request.incoming))
        return false;
    const QString member = EntryStanding::memberPath(companyId, *request.caller.uid);
    if (!context.readAfter(member))
        return false;
    if (context.read(member))
        return true;
    return CloudAccessRules::companyIsFree(companyId, context) && context.readAfter(QStringLiteral("companies/") + companyId);
}

// Another account's entry: provisioning and access switching by the company's managers.
bool allowsOtherEntry(const CloudRuleRequest &request, CloudRuleContext &context, const QString &rootUserEmail)
{
    const std::optional<QString> companyId = context.callerStanding(request.caller).companyId;
    if (!companyId || entryCompany(request.incoming) != *companyId)
        return false;
    const CloudMap *stored = request.existing();
    // An entry that is bound elsewhere, or bound to nothing, is not the caller's to take.
    if (stored && entryCompany(stored) != *companyId)
        return false;
    const std::optional<AppUser> actor = EntryStanding::committed(context, *companyId, *request.caller.uid);
    if (!actor || !EntryStanding::isManagerOrRoot(*actor, rootUserEmail))
        return false;
    const QString &targetId = request.segments[1];
    const std::optional<CloudMap> targetData = context.readAfter(EntryStanding::memberPath(*companyId, targetId));
    const std::optional<AppUser> target = targetData ? EntryStanding::decode(*targetData, targetId) : std::nullopt;
    if (!target)
        return false;
    // Who is root is read from the member record, whose e-mail its member cannot change; the
    // entry's own "email" is the account's to write.
    return entryActive(stored) == entryActive(request.incoming) || UserEditPolicy::canRevokeSession(actor, *target, rootUserEmail);
}

} // namespace

CloudAccessRules::Rule GlobalUserRules::rule(const QString &rootUserEmail)
{
    return [rootUserEmail](const CloudRuleRequest &request, CloudRuleContext &context) {
        if (request.segments.size() != 2 || !request.caller.uid)
            return false;
        const bool own = request.isOwnUser(1);
        if (request.isRead())
            return request.operation == EntryOperation::Get && own;
        if (request.operation == EntryOperation::Delete || !request.incoming)
            return false;
        return own ? allowsOwnEntry(request, context) : allowsOtherEntry(request, context, rootUserEmail);
    };
}

} // namespace quorvalin
