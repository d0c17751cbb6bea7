/*
 * Checks which users an outdated installation locks out and who may maintain the version
 * configuration, on a test database that runs the application's access rules. A test stores the
 * configuration through the admin connection, then acts as a member through that member's own
 * connection, which cloudFor wraps in a config service for the gate or the persistence service.
 * Root status is decided twice, by the policy on the client and by the rules behind the
 * connection, and the tests cover both.
 */
#include "core/services/app_version_gate_service.h"

#include "core/app/cloud_server_side.h"
#include "core/services/app_config_persistence_service.h"
#include "core/services/app_version_service.h"
#include "core/services/firestore_app_config_service.h"
#include "core/utils/user_edit_policy.h"
#include "platform/cloud/cloud_test_support.h"
#include "support/coroutines.h"

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// The admin writes here directly; the services must arrive at the same document through their path
// resolver for company c1.
const QString kGateAppConfigPath = QStringLiteral("companies/c1/app_config/global");
// Given to the access rules and to the gate's root check alike, so both sides agree on who is
// root.
const QString kGateRootEmail = QStringLiteral("root@example.com");

// Company c1 under the application's access rules: u1 a plain member, "manager" its manager,
// "root" the root user by address. Each member reads the company's configuration through its
// own connection.
class AppVersionGateTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        // The rules come in before the seed, so the members are stored in the database that the
        // tests then use.
        reopen(cloudServerSide(kGateRootEmail));
        CloudWriteBatch seed;
        seedTwoCompanies(seed);
        seed.set("global_users/manager", {{"companyId", "c1"}, {"isActive", true}})
            .set("global_users/root", {{"companyId", "c1"}, {"isActive", true}})
            .set("companies/c1/users/manager", {{"companyId", "c1"}, {"isActive", true}, {"email", "m@x.com"}, {"isManager", true}})
            .set("companies/c1/users/root", {{"companyId", "c1"}, {"isActive", true}, {"email", " Root@Example.com"}});
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    }

    std::shared_ptr<const FirestoreAppConfigService> cloudFor(const QString &uid)
    {
        // The callback takes uid by value, since it can be called after this function has
        // returned.
        std::shared_ptr<CloudDatabase> connection = backend->connect([this, uid] { return signedIn(uid); });
        // The lambda holds the shared connection, which keeps it open for as long as the service
        // exists. An empty optional here would mean that there is no company.
        return std::make_shared<const FirestoreAppConfigService>([connection]() -> std::optional<FirestorePathResolver> {
            return FirestorePathResolver(connection, QStringLiteral("c1"), QStringLiteral("modular_tank"));
        });
    }

    AppVersionGateService gateFor(const QString &uid, const QString &installed)
    {
        AppVersionGateService::Dependencies dependencies;
        dependencies.cloud = cloudFor(uid);
        // Injected, so a test can pretend to be any installed version whatever the build itself
        // reports.
        dependencies.installedVersion = [installed] { return installed; };
        dependencies.isRootUser = [](const AppUser &user) { return UserEditPolicy::isRootUser(user, kGateRootEmail); };
        return AppVersionGateService(std::move(dependencies));
    }

    AppConfigPersistenceService persistenceFor(const QString &uid)
    {
        // The second dependency tells whether the cloud is on.
        return AppConfigPersistenceService({cloudFor(uid), [] { return true; }});
    }

    // Returns void because the ASSERT macros leave the function without a value.
    void storeConfig(const CloudMap &data) { ASSERT_EQ(codeOf(admin->set(kGateAppConfigPath, data)), QString()); }
    CloudMap storedConfig() { return valueOf(admin->get(kGateAppConfigPath)).data; }

    // The id stays u1 even in the root tests, where the address or a role flag decides.
    static AppUser member(const char *email) { return AppUser(QStringLiteral("u1"), QStringLiteral("Ayşe"), QString::fromLatin1(email)); }
};

} // namespace

TEST_F(AppVersionGateTest, AMemberIsBlockedExactlyWhenTheInstalledVersionIsBelowThisPlatformsMinimum)
{
    // The rows expect linux as this platform's key. A map that names other platforms hides the
    // single text, so 2.0.0 does not apply and 0.0.1 gets in. A broken or absent configuration
    // blocks nobody, and a build number does not lift a version above its equal.
    const struct {
        const char *name;
        CloudMap document; // empty: no document
        const char *installed;
        bool blocked;
    } cases[] = {
        {"single minimum, below", {{"minRequiredVersion", "2.0.0"}}, "1.9.9", true},
        {"single minimum, equal", {{"minRequiredVersion", "2.0.0"}}, "2.0.0", false},
        {"single minimum, equal with a build number", {{"minRequiredVersion", "2.0.0"}}, "2.0.0+15", false},
        {"single minimum, above by number not text", {{"minRequiredVersion", "1.9.0"}}, "1.10.0", false},
        {"the map names other platforms only",
         {{"minRequiredVersionByPlatform", CloudMap{{"ios", "3.0.0"}}}, {"minRequiredVersion", "2.0.0"}},
         "0.0.1",
         false},
        {"the desktop's key is linux, not mac", {{"minRequiredVersionByPlatform", CloudMap{{"mac", "9.0.0"}}}}, "0.0.1", false},
        {"this platform's minimum, trimmed", {{"minRequiredVersionByPlatform", CloudMap{{"linux", " 1.5.0 "}}}}, "1.4.9", true},
        {"an empty text for this platform is no minimum",
         {{"minRequiredVersionByPlatform", CloudMap{{"linux", ""}, {"ios", "9.0.0"}}}},
         "0.0.1",
         false},
        {"broken: a number instead of the map", {{"minRequiredVersionByPlatform", 5}}, "0.0.1", false},
        {"broken: a blank minimum", {{"minRequiredVersion", " "}}, "0.0.1", false},
        {"no document", {}, "0.0.1", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous row's document, so "no document" really starts without one. Removing
        // a document that does not exist has to succeed too, as in the first row.
        ASSERT_EQ(codeOf(admin->remove(kGateAppConfigPath)), QString());
        if (!c.document.isEmpty())
            storeConfig(c.document);
        const AppVersionGateService gate = gateFor(QStringLiteral("u1"), QString::fromLatin1(c.installed));
        EXPECT_EQ(run(gate.isUpdateRequired()), c.blocked);
        EXPECT_EQ(run(gate.shouldBlockUser(member("a@x.com"))), c.blocked);
        EXPECT_EQ(run(gate.shouldBlockUser(std::nullopt)), c.blocked) << "nobody signed in counts as a member";
    }
}

TEST_F(AppVersionGateTest, TheRootUserIsNeverBlocked)
{
    storeConfig({{"minRequiredVersion", "9.0.0"}});
    const AppVersionGateService gate = gateFor(QStringLiteral("root"), QStringLiteral("0.0.1"));
    // This answer looks at versions alone and ignores who is asking; the exception for root is
    // made in shouldBlockUser.
    EXPECT_TRUE(run(gate.isUpdateRequired()));
    // The address matches despite its capitals and trailing blank.
    EXPECT_FALSE(run(gate.shouldBlockUser(member("ROOT@example.com "))));
    // The role flag is enough by itself, even with another address.
    EXPECT_FALSE(run(gate.shouldBlockUser(member("f@x.com").copyWith({.isRoot = true}))));
    EXPECT_TRUE(run(gate.shouldBlockUser(member("f@x.com").copyWith({.isManager = true})))) << "a manager is not spared";
    // The stored document names no recommended version, so there is none to offer.
    EXPECT_EQ(run(gate.optionalUpdateRecommendedVersion()), std::nullopt);
}

TEST_F(AppVersionGateTest, TheInstalledVersionHasNoBuildNumber)
{
    // Only the part from the plus sign on is cut; a pre-release suffix after a hyphen stays.
    EXPECT_EQ(AppVersionService::withoutBuildNumber(" 1.4.0+15 "), "1.4.0");
    EXPECT_EQ(AppVersionService::withoutBuildNumber("1.4.0-beta.2"), "1.4.0-beta.2");
    // The real version is checked for its form only, so a new release does not break the test.
    EXPECT_FALSE(AppVersionService::getVersion().isEmpty());
    EXPECT_FALSE(AppVersionService::getVersion().contains('+'));
}

TEST_F(AppVersionGateTest, TheRootUsersSignInCompletesMissingRecommendedVersions)
{
    // ios has both versions while linux lacks the recommended one, so exactly one value needs to
    // be filled in.
    storeConfig({{"minRequiredVersionByPlatform", CloudMap{{"ios", "1.4.0"}, {"linux", "1.10.0"}}},
                 {"recommendedVersionByPlatform", CloudMap{{"ios", "1.5.0"}}}});
    run(persistenceFor(QStringLiteral("root")).syncMinRequiredVersionForUser(true));
    const CloudMap stored = storedConfig();
    // linux takes its minimum 1.10.0, and ios keeps 1.5.0 instead of dropping to its minimum
    // 1.4.0.
    EXPECT_EQ(stored.value("recommendedVersionByPlatform").toMap(), (CloudMap{{"ios", "1.5.0"}, {"linux", "1.10.0"}}));
    EXPECT_EQ(stored.value("recommendedVersion").toText(), "1.10.0");
    EXPECT_EQ(stored.value("minRequiredVersion").toText(), "1.10.0") << "numeric order, not text order";
    // The time of the change is added on saving; it is not among the fields toFirestore writes.
    EXPECT_TRUE(stored.value("updatedAt").isTimestamp());
}

TEST_F(AppVersionGateTest, NobodyButTheRootUserChangesTheConfiguration)
{
    // A minimum without a recommended version would normally be completed. An unchanged document
    // therefore shows that the write was held back, not that there was nothing to do.
    const CloudMap document{{"minRequiredVersion", "1.0.0"}};
    storeConfig(document);
    // A member who is not root: nothing is written.
    run(persistenceFor(QStringLiteral("u1")).syncMinRequiredVersionForUser(false));
    EXPECT_EQ(storedConfig(), document);
    // Even a device that took its manager for the root user cannot write: the rule refuses, and
    // the refusal stays inside the bookkeeping.
    EXPECT_NO_THROW(run(persistenceFor(QStringLiteral("manager")).syncMinRequiredVersionForUser(true)));
    EXPECT_EQ(storedConfig(), document);
    // Saving directly reports the refusal to the caller, while the bookkeeping above swallows it.
    EXPECT_EQ(codeOf(cloudFor(QStringLiteral("manager"))->save(AppConfig::seed("9.9.9", ""))), "permission-denied")
        << "a raised minimum would lock everybody else out";
    EXPECT_EQ(codeOf(cloudFor(QStringLiteral("u1"))->save(AppConfig::seed("9.9.9", ""))), "permission-denied");
    EXPECT_EQ(storedConfig(), document);
}

TEST_F(AppVersionGateTest, WithTheCloudOffTheBookkeepingReadsNothing)
{
    // Counts how often the service asks for its company, which it needs before it can reach a
    // document.
    int scopeCalls = 0;
    auto cloud = std::make_shared<const FirestoreAppConfigService>([&scopeCalls]() -> std::optional<FirestorePathResolver> {
        ++scopeCalls;
        return std::nullopt;
    });
    // The user counts as root in the call below, so the switched-off cloud is the only reason to
    // stop.
    AppConfigPersistenceService persistence({cloud, [] { return false; }});
    run(persistence.syncMinRequiredVersionForUser(true));
    // Zero shows that the bookkeeping stops before it even asks for the company.
    EXPECT_EQ(scopeCalls, 0);
    // Without a company nothing is read or written either.
    EXPECT_EQ(run(cloud->fetch()), std::nullopt);
    run(cloud->save(AppConfig::seed("1.0.0", "")));
    // The fetch and the save asked once each, and both ended without an error when they got no
    // company.
    EXPECT_EQ(scopeCalls, 2);
}
