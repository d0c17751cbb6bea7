/*
 * Follows a signed-in account on its way to a company: by its global user document, by a match
 * with an older member or user record, or by creating the first company of an empty project. Tests
 * seed documents through `admin`, sign in with an address that is verified or not, and call
 * `resolve`, which turns the outcome into a short string. They then check `context`, which holds
 * the resolved company and product, and the stored documents. Comparing the documents' update
 * times before and after shows where a resolution must not write. The last tests call the server
 * functions directly.
 */
#include "features/auth/services/tenant_resolver_service.h"

#include "core/app/app_version.h"
#include "core/app/cloud_server_side.h"
#include "core/models/organization_settings.h"
#include "core/services/company_context.h"
#include "features/auth/models/tenant_resolution_exception.h"
#include "features/auth/models/user_inactive_exception.h"
#include "features/auth/services/auth_gate_status_reporter.h"
#include "features/auth/server/tenant_server_functions.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_write_batch.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/debug_log_capture.h"

#include <QCoroTask>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

class TenantResolverServiceTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        reopen(cloudServerSide());
    }

    // The signed-in account's address, verified or not, as the sign-in tables keep it.
    void signInWithAddress(const QString &uid, const QString &email, bool verified)
    {
        // The sign-in comes first because the UPDATE only changes a row that is already there. The
        // values are pasted into the SQL text, so an address or uid must not contain a single
        // quote.
        signInAs(uid);
        const QString sql = QStringLiteral("UPDATE auth_accounts SET email = '%1', email_verified = %2 WHERE uid = '%3'")
                                .arg(email, verified ? QStringLiteral("1") : QStringLiteral("0"), uid);
        fileRows(filePath(), sql.toUtf8().constData());
    }

    // Every stored document with its update time: equal before and after means nothing was written.
    std::vector<QStringList> storedDocuments() { return fileRows(filePath(), "SELECT collection, id, update_time FROM cloud_documents ORDER BY 1, 2"); }

    // The outcome of a resolution: "" when it succeeded, else the failure's kind.
    std::string resolve(const QString &uid, const QString &email)
    {
        // Each call makes a new service, so whatever carries over from one resolution to the next
        // sits in `preferences`, `context` or the database, not in the service.
        TenantResolverService service(database, FirestoreLegacyMigrationState(&preferences), &context);
        try {
            run(service.resolveForAuthenticatedUser(uid, email));
            return "";
        } catch (const TenantResolutionException &) {
            return "tenant-resolution";
        } catch (const UserInactiveException &) {
            return "inactive";
        } catch (const CodedException &error) {
            return error.code().toStdString();
        }
    }

    CloudMap stored(const QString &path) { return run(admin->get(path)).data; }
    bool exists(const QString &path) { return run(admin->get(path)).exists; }

    PreferenceStore preferences{std::make_shared<MemoryPreferenceBackend>()};
    // Takes the address of `preferences`, which therefore has to be declared before it.
    CompanyContext context{&preferences};
};

} // namespace

TEST_F(TenantResolverServiceTest, AGlobalUserWithACompanySetsTheContextAndWritesNothing)
{
    run(admin->set("global_users/u1", {{"companyId", "c1"}, {"email", "a@x.com"}, {"productId", "p2"}, {"isActive", true}}));
    run(admin->set("companies/c1", {{"companyId", "c1"}}));
    signInWithAddress("u1", "a@x.com", true);
    const auto before = storedDocuments();
    // The padded uid and the mixed-case address must lead to the same account as the plain ones,
    // and a mere difference in spelling must not cause the global user to be rewritten.
    EXPECT_EQ(resolve(" u1 ", " A@x.com "), "");
    EXPECT_EQ(context.companyId(), "c1");
    EXPECT_EQ(context.productId(), "p2");
    EXPECT_EQ(storedDocuments(), before);
}

TEST_F(TenantResolverServiceTest, AnInactiveGlobalUserIsRefusedBeforeTheContextIsTouched)
{
    run(admin->set("global_users/u1", {{"companyId", "c1"}, {"email", "a@x.com"}, {"isActive", false}}));
    signInWithAddress("u1", "a@x.com", true);
    EXPECT_EQ(resolve("u1", "a@x.com"), "inactive");
    EXPECT_FALSE(context.isResolved());
    // The company id must not reach the preferences either, or a later start could pick up the
    // company of a refused account.
    EXPECT_FALSE(preferences.getString(CompanyContext::kCompanyIdKey));
}

TEST_F(TenantResolverServiceTest, BlankUidOrEmailCannotBeResolved)
{
    signInWithAddress("u1", "a@x.com", true);
    // One argument is blank in each call while a verified account is signed in, so the refusal
    // comes from the argument and not from the sign-in.
    EXPECT_EQ(resolve(" ", "a@x.com"), "tenant-resolution");
    EXPECT_EQ(resolve("u1", "  "), "tenant-resolution");
    EXPECT_FALSE(context.isResolved());
}

TEST_F(TenantResolverServiceTest, AVerifiedAddressOfALegacyCompanyMemberBindsTheAccountWithoutCopyingTheMember)
{
    CloudWriteBatch seed;
    seed.set("companies/company", {{"companyId", "company"}})
        .set("companies/company/users/m0", {{"name", "No address"}})
        .set("companies/company/users/m1", {{"id", "m1"}, {"email", " Ada@X.com "}, {"name", "Ada"}});
    run(admin->commit(seed));
    signInWithAddress("u5", "ada@x.com", true);
    EXPECT_EQ(resolve("u5", "ada@x.com"), "");
    EXPECT_EQ(context.companyId(), "company");
    EXPECT_EQ(context.productId(), "modular_tank");
    // The account is tied to the company by its global user document alone; the member stays under
    // m1, so the person does not appear twice in the company.
    EXPECT_FALSE(exists("companies/company/users/u5"));
    const CloudMap index = stored("global_users/u5");
    EXPECT_EQ(index.value("companyId").toText(), "company");
    EXPECT_EQ(index.value("email").toText(), "ada@x.com");
    EXPECT_EQ(index.value("productId").toText(), "modular_tank");
    EXPECT_TRUE(index.value("isActive").toBool());
    // The key has to be absent, not false: it is not written for an account that comes in by way
    // of a legacy match.
    EXPECT_FALSE(index.contains("emailVerificationRequired"));
    EXPECT_TRUE(index.value("updatedAt").isTimestamp());
    // The one-time copy of the older layout ran now that the account may read it.
    EXPECT_TRUE(run(FirestoreLegacyMigrationState(&preferences).isComplete("company")));
}

TEST_F(TenantResolverServiceTest, ALegacyTopLevelUserInOtherLetterCaseIsCopiedIntoTheLegacyCompany)
{
    CloudWriteBatch seed;
    seed.set("companies/company", {{"companyId", "company"}})
        .set("users/L0", {{"email", 5}})
        .set("users/L1", {{"id", "old"}, {"email", "ADA@X.COM"}, {"name", "Ada"}, {"isRoot", true}})
        .set("users/L2", {{"email", "ada@x.com"}, {"name", "Second"}});
    run(admin->commit(seed));
    signInWithAddress("u5", "ada@x.com", true);
    EXPECT_EQ(resolve("u5", "Ada@x.com"), "");
    EXPECT_EQ(context.companyId(), "company");
    const CloudMap copy = stored("companies/company/users/u5");
    // The copy takes its id from the account, so "old" becomes "u5", and its address is
    // normalised. Other fields such as the name and isRoot are carried over, so an older root user
    // stays root.
    EXPECT_EQ(copy.value("id").toText(), "u5");
    EXPECT_EQ(copy.value("email").toText(), "ada@x.com");
    EXPECT_EQ(copy.value("name").toText(), "Ada");
    EXPECT_TRUE(copy.value("isRoot").toBool());
    EXPECT_EQ(stored("global_users/u5").value("companyId").toText(), "company");
}

// Anybody can create an account with any address: only a verified one may claim an older member.
TEST_F(TenantResolverServiceTest, AnUnverifiedAddressGetsNoLegacyMatch)
{
    // The address is seeded both as a company member and as a top-level user, so either look-up
    // would match if the account's address were verified.
    CloudWriteBatch seed;
    seed.set("companies/company", {{"companyId", "company"}})
        .set("companies/company/users/m1", {{"email", "ada@x.com"}, {"name", "Ada"}})
        .set("users/L1", {{"email", "ada@x.com"}, {"name", "Ada"}});
    run(admin->commit(seed));
    signInWithAddress("u5", "ada@x.com", false);
    const auto before = storedDocuments();
    // As a company exists, the resolution cannot fall back to creating a new one, and the missing
    // match ends in a refusal.
    EXPECT_EQ(resolve("u5", "ada@x.com"), "tenant-resolution");
    EXPECT_FALSE(context.isResolved());
    EXPECT_EQ(storedDocuments(), before);
}

// The address compared is the account's own, never the one the client names.
TEST_F(TenantResolverServiceTest, TheLegacyMatchUsesTheAccountsAddressNotTheClientsText)
{
    CloudWriteBatch seed;
    seed.set("companies/company", {{"companyId", "company"}}).set("companies/company/users/m1", {{"email", "boss@x.com"}});
    run(admin->commit(seed));
    signInWithAddress("u5", "intruder@x.com", true);
    // The account is verified, but for another address than the one passed in. Trusting the
    // argument would bind u5 to the member m1.
    EXPECT_EQ(resolve("u5", "boss@x.com"), "tenant-resolution");
    EXPECT_FALSE(exists("global_users/u5"));
}

TEST_F(TenantResolverServiceTest, FailedLegacyLookUpsAreLoggedAndCountAsNoMatch)
{
    // With this company the project is not empty. Otherwise the two failed look-ups could end in a
    // new company being created instead of a refusal.
    run(admin->set("companies/c9", {{"companyId", "c9"}}));
    signInWithAddress("u5", "ada@x.com", true);
    // One fault for each look-up. Finding both lines in the log shows that a failure of the first
    // does not keep the second from running.
    backend->faults().failNext("companies/company/users", "internal");
    backend->faults().failNext("users", "internal");
    DebugLogCapture log;
    EXPECT_EQ(resolve("u5", "ada@x.com"), "tenant-resolution");
    EXPECT_TRUE(log.lines().contains("Company user lookup failed: internal")) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(log.lines().contains("Legacy user lookup failed: internal")) << log.lines().join('\n').toStdString();
}

TEST_F(TenantResolverServiceTest, NoMatchInAProjectWithCompaniesCannotBeResolved)
{
    CloudWriteBatch seed;
    seedTwoCompanies(seed);
    run(admin->commit(seed));
    signInWithAddress("u7", "new@x.com", true);
    const auto before = storedDocuments();
    // The address is verified but matches no member, and the project already has companies, so
    // nothing may be created for it.
    EXPECT_EQ(resolve("u7", "new@x.com"), "tenant-resolution");
    EXPECT_FALSE(context.isResolved());
    EXPECT_EQ(storedDocuments(), before);
}

TEST_F(TenantResolverServiceTest, TheFirstAccountOfAnEmptyProjectCreatesItsCompanyInOneBatch)
{
    signInWithAddress("u7", "sales.team@x.com", true);
    EXPECT_EQ(resolve("u7", " Sales.Team@X.com "), "");
    // ASSERT, because the paths below are built from the company id and would mean nothing without
    // one.
    ASSERT_TRUE(context.isResolved());
    const QString companyId = context.companyId();
    EXPECT_EQ(companyId.size(), 20);
    EXPECT_EQ(context.productId(), "modular_tank");
    const QString company = "companies/" + companyId;

    const CloudDocumentSnapshot companyDocument = run(admin->get(company));
    EXPECT_EQ(companyDocument.data.value("companyId").toText(), companyId);
    EXPECT_TRUE(companyDocument.data.value("bootstrappedAt").isTimestamp());
    const CloudMap root = stored(company + "/modular_tank/root");
    EXPECT_EQ(root.value("productId").toText(), "modular_tank");
    EXPECT_TRUE(root.value("bootstrappedAt").isTimestamp());

    const CloudMap settings = stored(company + "/modular_tank/root/organization_settings/global");
    // The lists are compared in order, so the stored settings must have the keys of the defaults
    // in their own sequence, with updatedAt last. A setting added to the defaults is covered
    // without a change here.
    QStringList expectedKeys = OrganizationSettings::defaults().toFirestore().keys();
    expectedKeys.append("updatedAt");
    EXPECT_EQ(settings.keys(), expectedKeys);
    EXPECT_TRUE(settings.value("updatedAt").isTimestamp());

    const CloudMap member = stored(company + "/users/u7");
    EXPECT_EQ(member.value("id").toText(), "u7");
    EXPECT_EQ(member.value("name").toText(), "Sales Team");
    EXPECT_EQ(member.value("email").toText(), "sales.team@x.com");
    // The first member of a new company gets these rights at once, since there is nobody else who
    // could grant them.
    for (const char *flag : {"isRoot", "isManager", "viewAllRecords", "viewFinancialRecords", "createQuotes", "createOrders",
                             "approveOrders", "enterProductionStages", "enterAssemblyAndDelivery"})
        EXPECT_TRUE(member.value(flag).toBool()) << flag;
    EXPECT_FALSE(member.value("mustChangePassword").toBool());
    EXPECT_TRUE(member.value("profilePhotoUrl").isNull());
    // The checks above name 14 fields: id, name, email, nine flags, mustChangePassword and
    // profilePhotoUrl. The total of 15 also catches a field that is added or dropped without being
    // named here.
    EXPECT_EQ(member.size(), 15);

    const CloudMap index = stored("global_users/u7");
    EXPECT_EQ(index.value("companyId").toText(), companyId);
    EXPECT_EQ(index.value("email").toText(), "sales.team@x.com");
    EXPECT_EQ(index.value("productId").toText(), "modular_tank");
    EXPECT_TRUE(index.value("isActive").toBool());
    EXPECT_FALSE(index.contains("emailVerificationRequired"));
    EXPECT_TRUE(index.value("updatedAt").isTimestamp());

    // One commit: the company's documents and the global user share its time.
    const CloudTimestamp committed = companyDocument.updateTime;
    for (const QString &path : {company + "/modular_tank/root", company + "/modular_tank/root/organization_settings/global",
                                company + "/users/u7", QStringLiteral("global_users/u7")})
        EXPECT_EQ(run(admin->get(path)).updateTime, committed) << path.toStdString();

    // The app config is not among the documents that must share the commit time. It starts with
    // the running version as both the required and the recommended one, so the new company does
    // not ask its own first user to update.
    const CloudMap config = stored(company + "/app_config/global");
    const QString version = QString::fromLatin1(kAppVersion);
    EXPECT_EQ(config.value("minRequiredVersion").toText(), version);
    EXPECT_EQ(config.value("recommendedVersion").toText(), version);
    EXPECT_EQ(config.value("minRequiredVersionByPlatform").toMap().keys(), QStringList({"ios", "android", "web", "windows", "mac", "linux"}));
    EXPECT_EQ(config.value("recommendedVersionByPlatform").toMap().value("mac").toText(), version);
    EXPECT_TRUE(config.value("updatedAt").isTimestamp());
}

TEST_F(TenantResolverServiceTest, EachPathReportsItsProgressKeys)
{
    QStringList keys;
    // The listener outlives this function unless it is removed, and it refers to the local `keys`.
    // The checks here are therefore EXPECTs: a failing ASSERT would return before the listener is
    // cleared on the last line.
    AuthGateStatusReporter::setListener([&keys](const QString &key) { keys.append(key); });
    run(admin->set("global_users/u1", {{"companyId", "c1"}, {"email", "a@x.com"}, {"isActive", true}}));
    signInWithAddress("u1", "a@x.com", true);
    EXPECT_EQ(resolve("u1", "a@x.com"), "");
    EXPECT_EQ(keys, QStringList({"auth_gate_looking_up_account", "auth_gate_preparing_workspace_data", "auth_gate_activating_workspace"}));

    // A migration marked done is not announced again.
    keys.clear();
    // With the migration of c1 marked complete, only the middle key of the three disappears; the
    // order of the others stays.
    run(FirestoreLegacyMigrationState(&preferences).markComplete("c1"));
    EXPECT_EQ(resolve("u1", "a@x.com"), "");
    EXPECT_EQ(keys, QStringList({"auth_gate_looking_up_account", "auth_gate_activating_workspace"}));

    keys.clear();
    // u1 names the company c1, but no document was stored under companies, so the project still
    // counts as empty. u7 passes through the legacy match without a result and gets a new company,
    // which has no older data to prepare.
    signInWithAddress("u7", "first@x.com", true);
    EXPECT_EQ(resolve("u7", "first@x.com"), "");
    EXPECT_EQ(keys, QStringList({"auth_gate_looking_up_account", "auth_gate_matching_legacy_account", "auth_gate_activating_workspace"}));
    AuthGateStatusReporter::setListener({});
}

// The server side never moves an account that already belongs to a company.
TEST_F(TenantResolverServiceTest, TheLegacyMatchLeavesAnAccountBoundToACompanyAlone)
{
    CloudWriteBatch seed;
    // The member m1 has the verified address of u5, so only the existing binding to c1 stands in
    // the way of a match.
    seed.set("global_users/u5", {{"companyId", "c1"}, {"email", "ada@x.com"}, {"isActive", true}})
        .set("companies/company/users/m1", {{"email", "ada@x.com"}});
    run(admin->commit(seed));
    signInWithAddress("u5", "ada@x.com", true);
    const CloudDocumentSnapshot before = run(admin->get("global_users/u5"));
    // The uid in the arguments must have no effect: the server goes by the caller. The checks
    // below cover both sides, u5 being left as it was and nothing being created for the uid named.
    const CloudMap answer = run(database->call(TenantServerFunctions::kMatchLegacyAccount, {{"uid", "someone-else"}}));
    EXPECT_FALSE(answer.value("matched").toBool());
    EXPECT_EQ(run(admin->get("global_users/u5")).updateTime, before.updateTime);
    EXPECT_FALSE(run(admin->get("global_users/someone-else")).exists);
}

TEST_F(TenantResolverServiceTest, TheServerSideAnswersOnlySignedInCallers)
{
    // An empty uid means that nobody is signed in. Both functions must refuse such a caller before
    // giving an answer.
    signInAs("");
    EXPECT_EQ(codeOf(database->call(TenantServerFunctions::kMatchLegacyAccount, {})), "unauthenticated");
    EXPECT_EQ(codeOf(database->call(TenantServerFunctions::kIsGreenfieldProject, {})), "unauthenticated");
}
