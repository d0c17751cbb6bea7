/*
 * Checks which users may read, query, merge or remove two documents of company c1 under the
 * application's server side. SetUp reopens the database with those rules and seeds users and
 * settings through admin, then the test signs in as one user after another and compares error
 * codes. An empty code means the call went through. Removal comes after the table, because the
 * table's rows read and merge the same profile.
 */
#include "core/app/cloud_server_side.h"
#include "platform/cloud/cloud_test_support.h"

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

const QString kSettingsProfile = QStringLiteral("companies/c1/offer_company_profile/settings");
const QString kSettingsArchive = QStringLiteral("companies/c1/offer_archive_config/settings");

// Company c1 with the root user by flag and by address, a manager, a quoting member and a plain
// member; c2 with a manager.
class OfferSettingsAccessRulesTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        // This address is what has to make rootMail a root user, since that member carries no
        // isRoot flag.
        reopen(cloudServerSide(QStringLiteral("root@example.com")));
        CloudWriteBatch seed;
        seedTwoCompanies(seed);
        const auto member = [&seed](const char *uid, const char *company, CloudMap flags) {
            seed.set(QStringLiteral("global_users/") + QString::fromLatin1(uid), {{"companyId", company}, {"isActive", true}});
            flags.insert("name", uid);
            if (!flags.contains("email"))
                flags.insert("email", QString::fromLatin1(uid) + "@x.com");
            seed.set(QStringLiteral("companies/%1/users/%2").arg(QString::fromLatin1(company), QString::fromLatin1(uid)), flags);
        };
        member("rootFlag", "c1", {{"isRoot", true}});
        // Upper case and a trailing space differ from the configured address, yet the table
        // expects full root access.
        member("rootMail", "c1", {{"email", "ROOT@example.com "}});
        member("manager", "c1", {{"isManager", true}});
        member("quoter", "c1", {{"createQuotes", true}});
        member("plain", "c1", {});
        member("outsider", "c2", {{"isManager", true}});
        seed.set(kSettingsProfile, {{"companyName", "Quorvalin"}}).set(kSettingsArchive, {{"enabled", false}, {"smtpPassword", "pw"}});
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    }
};

} // namespace

TEST_F(OfferSettingsAccessRulesTest, MembersReadTheProfileDecidersWriteItAndOnlyTheRootUserReachesTheArchiveSettings)
{
    const char *d = "permission-denied";
    const struct {
        const char *uid;
        const char *readProfile, *writeProfile, *readArchive, *writeArchive;
    } rows[] = {
        {"rootFlag", "", "", "", ""}, {"rootMail", "", "", "", ""}, {"manager", "", "", d, d}, {"quoter", "", d, d, d},
        {"plain", "", d, d, d},       {"outsider", d, d, d, d},    {"", d, d, d, d},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.uid);
        signInAs(QString::fromLatin1(row.uid));
        EXPECT_EQ(codeOf(database->get(kSettingsProfile)), row.readProfile);
        EXPECT_EQ(codeOf(database->merge(kSettingsProfile, {{"phone", QString::fromLatin1(row.uid)}})), row.writeProfile);
        EXPECT_EQ(codeOf(database->get(kSettingsArchive)), row.readArchive);
        // Listing the collection must be refused like reading the document, or a query would give
        // out the settings.
        EXPECT_EQ(codeOf(database->query(CloudQuery("companies/c1/offer_archive_config"))), row.readArchive);
        EXPECT_EQ(codeOf(database->merge(kSettingsArchive, {{"smtpHost", QString::fromLatin1(row.uid)}})), row.writeArchive);
    }
    // Removing the settings is a write like any other.
    signInAs("quoter");
    // The refused removal goes first, so the profile still exists for the manager's.
    EXPECT_EQ(codeOf(database->remove(kSettingsProfile)), d);
    signInAs("manager");
    EXPECT_EQ(codeOf(database->remove(kSettingsProfile)), "");
}
