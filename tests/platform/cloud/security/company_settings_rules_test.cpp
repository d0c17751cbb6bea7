/*
 * Checks who may read and write company settings, the app config, company and product roots, and
 * the older top-level collections. The fixtures seed documents as admin; a test then signs in one
 * user, acts through database and compares the error code with a table, where an empty code means
 * success. Rows share one database and run in order, so an allowed write stays visible to later
 * rows and to the closing admin reads. Registration tests commit a whole company in one batch,
 * because the founder's rights come from records in that same batch.
 */
#include "core/app/cloud_server_side.h"
#include "features/auth/models/app_user.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/security/company_settings_rules.h"

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

const char *const kSettingsPath = "companies/c1/modular_tank/root/organization_settings/global";
// Not seeded, so the manager's row for it covers reading a missing document and creating it by
// merge, under a product id other than modular_tank.
const char *const kOtherProductSettingsPath = "companies/c1/p2/root/organization_settings/global";
const char *const kAppConfigPath = "companies/c1/app_config/global";

class CompanySettingsRulesTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        openWithRootEmail(QStringLiteral("  Root@Example.COM "));
        CloudWriteBatch seed;
        seedTwoCompanies(seed); // u1: a plain member of c1; u2: of c2
        // Writes the two records that make a user a member: the global one that names the company,
        // and the one inside the company that carries email and flags. Callers pass just what
        // differs between members.
        const auto member = [&seed](const char *uid, const char *company, const CloudMap &record) {
            seed.set(QStringLiteral("global_users/") + QString::fromLatin1(uid), {{"companyId", company}, {"isActive", true}});
            // Copied because record is const; companyId and isActive are then added to the copy.
            CloudMap full = record;
            full.insert("companyId", company);
            full.insert("isActive", true);
            seed.set(QStringLiteral("companies/%1/users/%2").arg(QString::fromLatin1(company), QString::fromLatin1(uid)), full);
        };
        member("manager", "c1", {{"email", "m@x.com"}, {"isManager", true}});
        member("rootFlag", "c1", {{"email", "f@x.com"}, {"isRoot", true}});
        // Has no flags at all, so whatever this member may do beyond a plain one comes from the
        // address.
        member("rootMail", "c1", {{"email", " ROOT@example.com"}});
        // The text "true" and the number 1 look like set flags but are not booleans, so a loose
        // conversion in the rules would show up here.
        member("falseFlags", "c1", {{"email", "z@x.com"}, {"isManager", "true"}, {"isRoot", 1}});
        // Holds both flags, but in c2. The address merely starts with the root address, so
        // comparing by prefix would wrongly match it.
        member("otherManager", "c2", {{"email", "root@example.com.tr"}, {"isManager", true}, {"isRoot", true}});
        seed.set(kSettingsPath, {{"settingsRevision", 1}}).set(kAppConfigPath, {{"minVersion", "1.0.0"}});
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    }

    // Data written earlier survives the reopen, so a test can change the root address and go on
    // with the same members.
    void openWithRootEmail(const QString &rootUserEmail) { reopen(cloudServerSide(rootUserEmail)); }

    // Merges a single field, so the call works on existing and missing documents alike and leaves
    // the uid of the last permitted writer in touchedBy. The user stays signed in afterwards.
    QString writeAs(const char *uid, const char *path)
    {
        signInAs(QString::fromLatin1(uid));
        return codeOf(database->merge(QString::fromLatin1(path), {{"touchedBy", uid}}));
    }
    QString readAs(const char *uid, const char *path)
    {
        signInAs(QString::fromLatin1(uid));
        return outcomeOf(database->get(QString::fromLatin1(path))).code;
    }
};

} // namespace

// Each row reads first and then writes as the same user. Managers may change settings but not the
// app config, which takes the root flag or the root address.
TEST_F(CompanySettingsRulesTest, MembersReadManagersWriteSettingsAndOnlyTheRootWritesTheAppConfig)
{
    const char *denied = "permission-denied";
    const struct {
        const char *uid;
        const char *path;
        const char *read;  // expected code of a get
        const char *write; // expected code of a merge
    } rows[] = {
        {"u1", kSettingsPath, "", denied},
        {"u1", kAppConfigPath, "", denied},
        {"manager", kSettingsPath, "", ""},
        {"manager", kOtherProductSettingsPath, "", ""},
        {"manager", kAppConfigPath, "", denied},
        {"rootFlag", kSettingsPath, "", ""},
        {"rootFlag", kAppConfigPath, "", ""},
        {"rootMail", kSettingsPath, "", ""},
        {"rootMail", kAppConfigPath, "", ""},
        {"falseFlags", kSettingsPath, "", denied}, // flags that are not booleans grant nothing
        {"falseFlags", kAppConfigPath, "", denied},
        {"otherManager", kSettingsPath, denied, denied}, // rights count in one's own company only
        {"otherManager", kAppConfigPath, denied, denied},
        {"", kSettingsPath, denied, denied},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(readAs(row.uid, row.path), QString::fromLatin1(row.read)) << row.uid << " reads " << row.path;
        EXPECT_EQ(writeAs(row.uid, row.path), QString::fromLatin1(row.write)) << row.uid << " writes " << row.path;
    }
    // The rows after rootMail that touch the app config are refused, so its name must still stand
    // there; any other name would mean that a denied merge got through.
    EXPECT_EQ(valueOf(admin->get(kAppConfigPath)).get("touchedBy").toText(), "rootMail");
    signInAs("u1");
    // Deleting is checked apart from merging, since the table covers gets and merges only.
    EXPECT_EQ(codeOf(database->remove(kSettingsPath)), denied);
    EXPECT_TRUE(valueOf(admin->get(kSettingsPath)).exists);
}

// The root address is a setting of the deployment: without it nobody is root by address, and
// only the configured address counts.
TEST_F(CompanySettingsRulesTest, TheRootAddressComesOnlyFromTheDeployment)
{
    // The blank addresses must match nobody, and the third is a valid address of someone else.
    for (const char *rootUserEmail : {"", "   ", "someone@example.com"}) {
        openWithRootEmail(QString::fromLatin1(rootUserEmail));
        EXPECT_EQ(writeAs("rootMail", kAppConfigPath), "permission-denied") << rootUserEmail;
        // rootMail has no manager flag, so losing the root address takes away the settings as well
        // as the app config.
        EXPECT_EQ(writeAs("rootMail", kSettingsPath), "permission-denied") << rootUserEmail;
        // The isRoot flag does not depend on the configured address, so this member keeps its
        // rights in each round.
        EXPECT_EQ(writeAs("rootFlag", kAppConfigPath), QString()) << rootUserEmail;
    }
    // Trimming covers the tab at the end as well as the leading space.
    EXPECT_EQ(CompanySettingsRules::normalizedEmail(QStringLiteral(" ROOT@Example.COM\t")), "root@example.com");
    // An upper-case I lower-cases to i whatever the language; a dotless ı stays a different letter.
    EXPECT_EQ(CompanySettingsRules::normalizedEmail(QStringLiteral("ILKER@X.COM")), "ilker@x.com");
    EXPECT_NE(CompanySettingsRules::normalizedEmail(QString::fromUtf8("ılker@x.com")), "ilker@x.com");
}

// A company being registered writes its first root member and its settings in one batch.
TEST_F(CompanySettingsRulesTest, ARegistrationWritesItsSettingsWithItsFirstMember)
{
    // No record for the founder exists before the commit, so the rules must judge the settings
    // writes by the member record in the same batch.
    signInAs("founder");
    const AppUser founder = AppUser("founder", "Founder", "founder@x.com")
                                .copyWith({.isRoot = true, .isManager = true, .viewAllRecords = true, .viewFinancialRecords = true,
                                           .createQuotes = true, .createOrders = true, .approveOrders = true,
                                           .enterProductionStages = true, .enterAssemblyAndDelivery = true});
    CloudWriteBatch registration;
    registration.set("companies/c9", {{"companyId", "c9"}})
        .set("companies/c9/users/founder", founder.toJson())
        .set("companies/c9/modular_tank/root/organization_settings/global", {{"settingsRevision", 0}})
        .set("companies/c9/app_config/global", {{"minVersion", "1.0.0"}})
        .set("global_users/founder", {{"companyId", "c9"}, {"isActive", true}});
    // A batch is applied as a whole: one refused document would fail all five.
    EXPECT_EQ(codeOf(database->commit(registration)), QString());

    signInAs("joiner");
    // This member record has no root or manager flag and the batch has no global_users entry, so
    // the app config in it is refused and the company is not created either.
    CloudWriteBatch plain;
    plain.set("companies/c8", {{"companyId", "c8"}})
        .set("companies/c8/users/joiner", {{"companyId", "c8"}, {"isActive", true}})
        .set("companies/c8/app_config/global", {{"minVersion", "1.0.0"}});
    EXPECT_EQ(codeOf(database->commit(plain)), "permission-denied");
}

namespace {

// A founder with every right switched on, given as an AppUser so that toJson produces the member
// document as the app would write it.
AppUser founderRecord()
{
    return AppUser("founder", "Founder", "founder@x.com")
        .copyWith({.isRoot = true, .isManager = true, .viewAllRecords = true, .viewFinancialRecords = true, .createQuotes = true,
                   .createOrders = true, .approveOrders = true, .enterProductionStages = true, .enterAssemblyAndDelivery = true});
}

} // namespace

// The company document and its product roots: created with their id by a registration, changed
// by the root or a manager but never in their id, never deleted; the copied tank only as the
// older layout's unchanged copy into that layout's company.
TEST_F(CompanySettingsRulesTest, CompanyAndProductRootsKeepTheirIdentity)
{
    const char *denied = "permission-denied";
    // Written by admin because a product root can't be added by a member later on. The value 1 in
    // bootstrappedAt is what a row below tries to change to 2.
    ASSERT_EQ(codeOf(admin->set("companies/c1/modular_tank/root", {{"productId", "modular_tank"}, {"bootstrappedAt", 1}})), QString());
    const struct {
        const char *uid;
        const char *path;
        // Merged into the document, so fields not named here stay: a change of name keeps
        // companyId. The deleteField row tries to remove the id instead of replacing it.
        CloudMap change;
        const char *expected;
    } rows[] = {
        {"manager", "companies/c1", {{"name", "Tanks Ltd"}}, ""},
        {"rootMail", "companies/c1", {{"name", "Tanks A.Ş."}}, ""},
        {"u1", "companies/c1", {{"name", "Mine now"}}, denied},
        {"manager", "companies/c1", {{"companyId", "c2"}}, denied},
        {"manager", "companies/c1", {{"companyId", CloudValue::deleteField()}}, denied},
        {"otherManager", "companies/c1", {{"name", "x"}}, denied},
        {"manager", "companies/c1/modular_tank/root", {{"note", "x"}}, ""},
        {"u1", "companies/c1/modular_tank/root", {{"note", "y"}}, denied},
        {"manager", "companies/c1/modular_tank/root", {{"productId", "p2"}}, denied},
        {"manager", "companies/c1/modular_tank/root", {{"bootstrappedAt", 2}}, denied},
        // Product roots come with the registration of their company only.
        {"manager", "companies/c1/p2/root", {{"productId", "p2"}}, denied},
        {"manager", "companies/c1/modular_tank/root/configs/current_tank", {{"a", 1}}, denied},
        {"manager", "companies/c1/modular_tank/root/configs/other", {{"a", 1}}, denied},
    };
    // Order matters for the name: the manager sets Tanks Ltd, rootMail then sets Tanks A.Ş., and
    // the later attempts are refused, so the second name is the one checked below.
    for (const auto &row : rows) {
        signInAs(QString::fromLatin1(row.uid));
        EXPECT_EQ(codeOf(database->merge(QString::fromLatin1(row.path), row.change)), QString::fromLatin1(row.expected))
            << row.uid << " " << row.path;
    }
    // Neither the attempt to set c2 nor the attempt to delete the field changed the id.
    EXPECT_EQ(valueOf(admin->get("companies/c1")).get("companyId").toText(), "c1");
    EXPECT_EQ(valueOf(admin->get("companies/c1")).get("name").toText(), QString::fromUtf8("Tanks A.Ş."));
    signInAs("manager");
    EXPECT_EQ(readAs("u1", "companies/c1"), QString());
    EXPECT_EQ(readAs("u1", "companies/c1/modular_tank/root"), QString());
    // The refused merges above never created this document, so this shows that a member may also
    // read a path that holds nothing yet.
    EXPECT_EQ(readAs("u1", "companies/c1/modular_tank/root/configs/current_tank"), QString());
    for (const char *path : {"companies/c1", "companies/c1/modular_tank/root"}) {
        // Even a member with the root flag can't delete these documents.
        signInAs("rootFlag");
        EXPECT_EQ(codeOf(database->remove(QString::fromLatin1(path))), denied) << path;
    }

    // A registration's batch creates both roots of a free company.
    signInAs("founder");
    CloudWriteBatch registration;
    // The p3 root carries isManager beside its id, and that one extra field is enough to have the
    // whole batch refused.
    registration.set("companies/c9", {{"companyId", "c9"}, {"bootstrappedAt", CloudValue::serverTimestamp()}})
        .set("companies/c9/modular_tank/root", {{"productId", "modular_tank"}, {"bootstrappedAt", CloudValue::serverTimestamp()}})
        .set("companies/c9/p3/root", {{"productId", "p3"}, {"isManager", true}})
        .set("companies/c9/users/founder", founderRecord().toJson())
        .set("global_users/founder", {{"companyId", "c9"}, {"isActive", true}});
    EXPECT_EQ(codeOf(database->commit(registration)), denied) << "a product root with more than its id";
    // Starts again from an empty batch, since the old one still holds the p3 write. The same
    // founder and the same company id can be used because the refused commit stored nothing.
    registration = CloudWriteBatch();
    registration.set("companies/c9", {{"companyId", "c9"}, {"bootstrappedAt", CloudValue::serverTimestamp()}})
        .set("companies/c9/modular_tank/root", {{"productId", "modular_tank"}, {"bootstrappedAt", CloudValue::serverTimestamp()}})
        .set("companies/c9/users/founder", founderRecord().toJson())
        .set("global_users/founder", {{"companyId", "c9"}, {"isActive", true}});
    EXPECT_EQ(codeOf(database->commit(registration)), QString());
    signInAs("squatter");
    CloudWriteBatch wrongId;
    // The path says c7 while the field says c1; a company document has to carry the id of its own
    // path.
    wrongId.set("companies/c7", {{"companyId", "c1"}});
    EXPECT_EQ(codeOf(database->commit(wrongId)), denied);
}

namespace {

// Seeds the older layout, whose collections sit at the top level instead of under a company.
class LegacyCollectionRulesTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        CloudWriteBatch seed;
        seedTwoCompanies(seed);
        // This record alone ties the user legacy to the company whose id is "company"; no member
        // record inside that company is seeded here.
        seed.set("global_users/legacy", {{"companyId", "company"}, {"isActive", true}})
            .set("users/old", {{"name", "Old"}})
            .set("users/old/session_events/e1", {{"type", "sign_in"}})
            .set("app_config/global", {{"minVersion", "1.0.0"}})
            .set("organization_settings/global", {{"settingsRevision", 3}})
            .set("offers/o1", {{"offerNo", "T-1"}});
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    }
};

} // namespace

// Membership of that one company decides the outcome. u1 and u2 are members elsewhere and the
// empty uid is nobody, and all three get the same refusal.
TEST_F(LegacyCollectionRulesTest, OnlyMembersOfTheLegacyCompanyReadTheOlderLayout)
{
    // Includes a document in a nested collection, since a rule for users/old does not by itself
    // cover what lies below it.
    const char *documents[] = {"users/old", "users/old/session_events/e1", "app_config/global", "organization_settings/global", "offers/o1"};
    const char *collections[] = {"users", "users/old/session_events", "offers", "app_config"};
    const struct {
        const char *uid;
        const char *expected;
    } callers[] = {{"legacy", ""}, {"u1", "permission-denied"}, {"u2", "permission-denied"}, {"", "permission-denied"}};
    // Runs gets and queries for each caller, because reading one document and listing a collection
    // are separate requests that could be ruled on differently.
    for (const auto &caller : callers) {
        signInAs(QString::fromLatin1(caller.uid));
        for (const char *path : documents)
            EXPECT_EQ(outcomeOf(database->get(QString::fromLatin1(path))).code, QString::fromLatin1(caller.expected)) << caller.uid << " " << path;
        for (const char *path : collections)
            EXPECT_EQ(outcomeOf(database->query(CloudQuery(QString::fromLatin1(path)))).code, QString::fromLatin1(caller.expected))
                << caller.uid << " " << path;
    }
    // Nobody writes them, not even the legacy company's members.
    signInAs("legacy");
    // Uses the one caller who may read these documents, so the refusal is about writing and not
    // about missing access.
    for (const char *path : documents)
        EXPECT_EQ(codeOf(database->merge(QString::fromLatin1(path), {{"n", 1}})), "permission-denied") << path;
    EXPECT_EQ(codeOf(database->remove("offers/o1")), "permission-denied");
    EXPECT_TRUE(valueOf(admin->get("offers/o1")).exists);
}

TEST_F(LegacyCollectionRulesTest, TheMigrationCopiesTheOlderTankUnchangedIntoTheLegacyCompany)
{
    // Opened with the server's own rules and an empty root address, so nothing below can succeed
    // through root rights.
    reopen(cloudServerSide(QString()));
    const CloudMap tank{{"aFull", 4}, {"bFull", 2}};
    // The first document is the source that a copy is compared with. The member record has no
    // flags, so legacy acts as a plain member.
    ASSERT_EQ(codeOf(admin->commit(CloudWriteBatch()
                                       .set("users/default_user/configs/current_tank", tank)
                                       .set("companies/company/users/legacy", {{"email", "l@x.com"}, {"name", "L"}}))),
              QString());
    signInAs("legacy");
    // The company document appears once, as registered; the member does not choose its content.
    EXPECT_EQ(codeOf(database->merge("companies/company", {{"companyId", "company"}, {"updatedAt", CloudValue::serverTimestamp()}})), QString());
    const QString target = QStringLiteral("companies/company/modular_tank/root/configs/current_tank");
    // An aFull of 40 differs from the 4 in the source, so this is no copy and is refused, although
    // the target does not exist yet.
    EXPECT_EQ(codeOf(database->merge(target, {{"aFull", 40}, {"bFull", 2}})), "permission-denied");
    EXPECT_EQ(codeOf(database->merge(target, tank)), QString());
    // With the copy in place, merging aFull 5 would give 5 and 2 where the source has 4 and 2, so
    // a finished copy can't be edited this way.
    EXPECT_EQ(codeOf(database->merge(target, {{"aFull", 5}})), "permission-denied");
    EXPECT_EQ(outcomeOf(database->get(target)).code, QString());
    signInAs("u1");
    // The tank is unchanged, but c1 is not the older layout's company, so its own member is
    // refused.
    EXPECT_EQ(codeOf(database->merge("companies/c1/modular_tank/root/configs/current_tank", tank)), "permission-denied");
}
