#include "features/auth/server/member_record_rules.h"

#include "core/utils/user_edit_policy.h"
#include "features/auth/server/company_member_standing.h"
#include "features/auth/utils/user_repository_policy.h"
#include "features/auth/utils/user_root_migration.h"
#include "features/settings/models/user_edit_policy_exception.h"

namespace quorvalin {

namespace {

using MemberOperation = CloudRuleRequest::Operation;
namespace Standing = CompanyMemberStanding;

// Keys that are not the member record's own (such as "companyId" or "isActive") keep their stored
// values: the application never writes them, and the rules read "isActive".
bool memberKeepsOtherKeys(const CloudRuleRequest &request)
{
    static const QStringList ownKeys = AppUser(QString(), QString(), QString()).toJson().keys();
    QStringList keys = request.incoming->keys();
    if (const CloudMap *stored = request.existing())
        keys += stored->keys();
    for (const QString &key : std::as_const(keys)) {
        if (!ownKeys.contains(key) && !request.keepsField(key))
            return false;
    }
    return true;
}

bool memberHoldsEveryFlag(const AppUser &member)
{
    return member.isRoot() && member.isManager() && member.viewAllRecords() && member.viewFinancialRecords()
           && member.createQuotes() && member.createOrders() && member.approveOrders() && member.enterProductionStages()
           && member.enterAssemblyAndDelivery();
}

// The first member of a company being registered: the caller with every permission, written with
// the company document and the caller's global user entry naming the company.
bool isRegistrationMember(const CloudRuleRequest &request, CloudRuleContext &context, const AppUser &incoming)
{
    const QString &companyId = request.segments[1];
    if (request.existing() || incoming.id() != *request.caller.uid || !memberHoldsEveryFlag(incoming))
        return false;
    const std::optional<CloudMap> entry = context.readAfter(QStringLiteral("global_users/") + *request.caller.uid);
    return entry && entry->value(QStringLiteral("companyId")).toText() == companyId
           && context.readAfter(QStringLiteral("companies/") + companyId).has_value();
}

// The record as the user store's read leaves it after the root and manager migrations.
bool isMigrationOf(const AppUser &incoming, const AppUser &stored, const QString &rootUserEmail)
{
    const UserMigrationResult migrated = UserRootMigration::applyWithManagerPermissions({stored}, rootUserEmail);
    return Standing::sameRecord(migrated.users.first(), incoming);
}

// Oneself: the trimmed name and the photos, as the user form saves them, and the temporary-password
// demand cleared after a password change.
bool isSelfEdit(const AppUser &incoming, const AppUser &stored, const QString &rootUserEmail)
{
    AppUser expected = UserEditPolicy::applyUpdateGuards(stored, incoming, stored, rootUserEmail);
    if (stored.mustChangePassword() && !incoming.mustChangePassword())
        expected = expected.copyWith({.mustChangePassword = false});
    return Standing::sameRecord(expected, incoming);
}

bool isManagerEdit(const AppUser &actor, const AppUser &incoming, const AppUser &stored, const QString &rootUserEmail)
{
    if (!Standing::isManagerOrRoot(actor, rootUserEmail) || UserEditPolicy::isRootUser(stored, rootUserEmail))
        return false;
    return Standing::sameRecord(UserEditPolicy::applyUpdateGuards(actor, incoming, stored, rootUserEmail), incoming);
}

bool isProvisioning(const AppUser &actor, const AppUser &incoming, const QString &rootUserEmail)
{
    if (!Standing::isManagerOrRoot(actor, rootUserEmail))
        return false;
    try {
        return Standing::sameRecord(UserRepositoryPolicy::guardCreate(incoming, actor, rootUserEmail), incoming);
    } catch (const UserEditPolicyException &) {
        // The root address by anybody but the root user.
        return false;
    }
}

// Seeding writes the members of a company that has none yet, from the local list or the seed
// list; only the root address may carry isRoot there, as the next read would give it anyway.
bool isSeededMember(const AppUser &incoming, const QString &rootUserEmail)
{
    return !incoming.isRoot() || UserEditPolicy::isRootUser(incoming.copyWith({.isRoot = false}), rootUserEmail);
}

bool allowsMemberWrite(const CloudRuleRequest &request, CloudRuleContext &context, const QString &rootUserEmail)
{
    if (request.operation == MemberOperation::Delete || !request.incoming)
        return false;
    if (Standing::isLegacyCopy(request, context))
        return true;
    const QString &companyId = request.segments[1];
    const QString &targetId = request.segments[3];
    const QString &callerId = *request.caller.uid;
    const CloudValue *idValue = request.incoming->find(QStringLiteral("id"));
    if (!idValue || !idValue->isText() || idValue->toText() != targetId || !memberKeepsOtherKeys(request))
        return false;
    const std::optional<AppUser> incoming = Standing::decode(*request.incoming, targetId);
    if (!incoming)
        return false;
    const bool own = targetId == callerId;
    if (!context.callerStanding(request.caller).companyId)
        return own && isRegistrationMember(request, context, *incoming);

    const CloudMap *storedData = request.existing();
    const bool callerHasRecord = context.read(Standing::memberPath(companyId, callerId)).has_value();
    const std::optional<AppUser> actor = Standing::committed(context, companyId, callerId);
    if (!storedData) {
        if (own)
            return false;
        if (!callerHasRecord)
            return isSeededMember(*incoming, rootUserEmail);
        return actor && isProvisioning(*actor, *incoming, rootUserEmail);
    }
    const std::optional<AppUser> stored = Standing::decode(*storedData, targetId);
    if (!stored)
        return false;
    if (isMigrationOf(*incoming, *stored, rootUserEmail))
        return true;
    if (own)
        return isSelfEdit(*incoming, *stored, rootUserEmail);
    return actor && isManagerEdit(*actor, *incoming, *stored, rootUserEmail);
}

} // namespace

CloudAccessRules::Rule MemberRecordRules::rule(const QString &rootUserEmail)
{
    return [rootUserEmail](const CloudRuleRequest &request, CloudRuleContext &context) {
        // Members see each other: the company check has already passed.
        if (request.isRead())
            return true;
        return request.caller.uid && allowsMemberWrite(request, context, rootUserEmail);
    };
}

} // namespace quorvalin
