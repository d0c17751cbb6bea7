/*
 * Builds the starting member list and recognizes it again later. The ids and sample addresses are
 * shared by the builders and the two tests, so both sides have to change together.
 */
#include "features/auth/utils/user_seed_list.h"

#include "core/app/deployment_settings.h"
#include "core/utils/app_user_lookup.h"
#include "core/utils/user_edit_policy.h"

namespace quorvalin::UserSeedList {

namespace {

// Addresses of the reserved example.com domain: no account can ever own them.
const QString kSalesSampleId = QStringLiteral("2");
// isSampleMember() compares this with a normalized address, so it must be written in the form
// normalizeEmail() gives.
const QString kSalesSampleEmail = QStringLiteral("ayla.demir@example.com");
const QString kProductionSampleId = QStringLiteral("3");
const QString kProductionSampleEmail = QStringLiteral("murat.kaya@example.com");

AppUser salesSample()
{
    return AppUser(kSalesSampleId, QStringLiteral("Ayla Demir"), kSalesSampleEmail)
        .copyWith({.viewAllRecords = true, .createQuotes = true, .createOrders = true});
}

AppUser productionSample()
{
    return AppUser(kProductionSampleId, QStringLiteral("Murat Kaya"), kProductionSampleEmail)
        .copyWith({.viewAllRecords = true, .enterProductionStages = true});
}

} // namespace

AppUser rootRecord(const QString &rootUserEmail)
{
    // The trimmed spelling is stored; the normalized one serves only for the emptiness test below.
    const QString email = rootUserEmail.trimmed();
    const AppUser root(QStringLiteral("1"), QStringLiteral("Root Admin"), email);
    if (normalizeEmail(email).isEmpty())
        return root;
    // Manager is set before the policy call, which grants permissions to managers.
    return UserEditPolicy::withManagerPermissions(root.copyWith({.isRoot = true, .isManager = true}));
}

std::vector<AppUser> seedUsers(const QString &rootUserEmail)
{
    // The order matters: isUntouchedSeed() looks up each id by its position.
    return {rootRecord(rootUserEmail), salesSample(), productionSample()};
}

std::vector<AppUser> seedUsers()
{
    return seedUsers(DeploymentSettings::instance().rootUserEmail);
}

bool isUntouchedSeed(const std::vector<AppUser> &users)
{
    // The size is tested first, which keeps the three index accesses in range.
    return users.size() == 3 && users[0].id() == QLatin1String("1") && users[1].id() == kSalesSampleId
           && users[2].id() == kProductionSampleId;
}

bool isSampleMember(const AppUser &user)
{
    const QString email = normalizeEmail(user.email());
    // The id alone is not enough: a member with id "2" and another address is no sample.
    return (user.id() == kSalesSampleId && email == kSalesSampleEmail)
           || (user.id() == kProductionSampleId && email == kProductionSampleEmail);
}

} // namespace quorvalin::UserSeedList
