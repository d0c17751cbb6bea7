/*
 * Helpers with which access rules and server functions judge a member. A record is located by
 * company and uid, read through the rule context and decoded into an AppUser, on which the role
 * and equality checks then work. Missing and undecodable records both come out as no member, so
 * callers need one check for the two cases.
 */
#include "features/auth/server/company_member_standing.h"

#include "core/services/firestore_legacy_migration_constants.h"
#include "core/utils/user_edit_policy.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/cloud_path.h"
#include "platform/cloud/security/cloud_access_rules.h"
#include "platform/errors/type_error.h"

namespace quorvalin::CompanyMemberStanding {

QString memberPath(const QString &companyId, const QString &uid)
{
    return QStringLiteral("companies/%1/users/%2").arg(companyId, uid);
}

bool isPathSegment(const QString &text)
{
    try {
        CloudPath::checkSegment(text);
        return true;
    } catch (const CloudException &) {
        // Not a segment: nothing may follow it.
        return false;
    }
}

std::optional<AppUser> decode(const CloudMap &data, const QString &uid)
{
    CloudMap record = data;
    // The document's id is set on a copy before decoding, so the member is the one the path names,
    // whatever id the data carries.
    record.insert(QStringLiteral("id"), uid);
    try {
        return AppUser::fromJson(record);
    } catch (const TypeError &) {
        // A record the application cannot read grants nothing.
        return std::nullopt;
    }
}

std::optional<AppUser> committed(CloudRuleContext &context, const QString &companyId, const QString &uid)
{
    const std::optional<CloudMap> data = context.read(memberPath(companyId, uid));
    if (!data)
        return std::nullopt;
    return decode(*data, uid);
}

bool isManagerOrRoot(const AppUser &member, const QString &rootUserEmail)
{
    return member.isManager() || UserEditPolicy::isRootUser(member, rootUserEmail);
}

bool sameRecord(const AppUser &a, const AppUser &b)
{
    // Compares what AppUser writes out; keys it does not know go unnoticed here and need their own
    // check, as the member record rule makes.
    return a.toJson() == b.toJson();
}

bool isLegacyCopy(const CloudRuleRequest &request, CloudRuleContext &context)
{
    const QStringList &segments = request.segments;
    // The size check must come before the indexed segments, which a shorter path would not have.
    if (request.operation != CloudRuleRequest::Operation::Create || !request.incoming || segments.size() < 4
        || segments[1] != FirestoreLegacyMigrationConstants::kLegacyCompanyId || segments[2] != QLatin1String("users"))
        return false;
    // Dropping the first two segments gives the older path: companies/X/users/u1 becomes users/u1,
    // and documents deeper down map the same way. The raw maps are compared, so one added or
    // altered field refuses the copy.
    const std::optional<CloudMap> original = context.read(segments.mid(2).join(QLatin1Char('/')));
    return original && *original == *request.incoming;
}

} // namespace quorvalin::CompanyMemberStanding
