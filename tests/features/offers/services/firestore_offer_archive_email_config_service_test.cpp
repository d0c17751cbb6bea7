/*
 * Exercises the archive email settings service against a cloud database with the application's
 * access rules. The tests save and fetch through per-user connections, while admin prepares and
 * inspects the stored document past those rules. They cover root-only access, a password
 * unreadable in the database files, the time limit of a fetch, and the results without settings or
 * without a company. Time moves only when a test advances the fixture's clock and then processes
 * events.
 */
#include "core/app/cloud_server_side.h"
#include "features/offers/services/firestore_offer_archive_email_config_service.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/errors/timeout_error.h"
#include "support/timed_task.h"

#include <QFile>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

const QString kArchiveConfigPath = QStringLiteral("companies/c1/offer_archive_config/settings");
// The ä takes two bytes in UTF-8, so the round trip and the byte scan both cover text beyond
// ASCII.
const QString kArchiveSecret = QStringLiteral("Archive-Pässword-7c2e");

// Gives equal values on each call, so a fetched config can be compared with a fresh one.
OfferArchiveEmailConfig archiveServiceConfig()
{
    OfferArchiveEmailConfig::Fields fields;
    fields.enabled = true;
    fields.smtpHost = "smtp.example.test";
    fields.smtpPort = 465;
    fields.smtpUsername = "archive-user";
    fields.smtpPassword = kArchiveSecret;
    fields.fromEmail = "archive@example.test";
    fields.useSsl = true;
    fields.ignoreBadCertificate = true;
    fields.recipientEmails = {"a@example.test", "b@example.test"};
    return OfferArchiveEmailConfig(fields);
}

// Company c1 with the root user ("boss", by the deployment's root address), a manager who is not
// root and a plain member (u1), under the application's server side.
class FirestoreOfferArchiveEmailConfigServiceTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        reopen(cloudServerSide(QStringLiteral("root@example.com")));
        CloudWriteBatch seed;
        seedTwoCompanies(seed);
        seed.set("global_users/boss", {{"companyId", "c1"}, {"isActive", true}})
            .set("companies/c1/users/boss", {{"name", "Boss"}, {"email", "root@example.com"}, {"isManager", true}})
            .set("global_users/manager", {{"companyId", "c1"}, {"isActive", true}})
            .set("companies/c1/users/manager", {{"name", "Manager"}, {"email", "manager@x.com"}, {"isManager", true}});
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    }

    // Opens a new connection per call, signed in as uid. The resolver callback holds the shared
    // pointer, which keeps the connection alive as long as the service; the sign-in callback
    // captures the fixture, so the service must not outlive it. The second callback finishes at
    // once and holds nothing back.
    FirestoreOfferArchiveEmailConfigService serviceFor(const QString &uid)
    {
        std::shared_ptr<CloudDatabase> connection = backend->connect([this, uid] { return signedIn(uid); });
        return FirestoreOfferArchiveEmailConfigService(
            [connection]() -> std::optional<FirestorePathResolver> {
                return FirestorePathResolver(connection, QStringLiteral("c1"), QStringLiteral("modular_tank"));
            },
            []() -> QCoro::Task<void> { co_return; });
    }

    // Everything SQLite has written: the main file and its write-ahead log.
    QByteArray storedBytes() const
    {
        QByteArray bytes;
        // A recent commit may still sit in the write-ahead log and not in the main file, so both
        // are scanned. A file that cannot be opened adds nothing, which is why the caller also
        // looks for a value it expects to find.
        for (const QString &suffix : {QString(), QStringLiteral("-wal")}) {
            QFile file(filePath() + suffix);
            if (file.open(QIODevice::ReadOnly))
                bytes += file.readAll();
        }
        return bytes;
    }
};

} // namespace

TEST_F(FirestoreOfferArchiveEmailConfigServiceTest, OnlyTheRootUserReachesTheSettingsAndThePasswordIsSealedAtRest)
{
    // A key the service does not know, put there first to show that saving merges and does not
    // replace the document.
    ASSERT_EQ(codeOf(admin->set(kArchiveConfigPath, {{"note", "kept"}})), QString());
    run(serviceFor("boss").save(archiveServiceConfig()));

    const std::optional<OfferArchiveEmailConfig> read = run(serviceFor("boss").fetch());
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, archiveServiceConfig());
    const CloudMap stored = valueOf(admin->get(kArchiveConfigPath)).data;
    EXPECT_TRUE(stored.value("updatedAt").isTimestamp());
    EXPECT_EQ(stored.value("note").toText(), "kept") << "a merge keeps other keys";
    EXPECT_FALSE(storedBytes().contains(kArchiveSecret.toUtf8()));
    EXPECT_TRUE(storedBytes().contains("smtp.example.test")) << "the scan does see plain fields";

    // A member who only sends offers never receives the settings, nor does a manager who is not
    // the root user.
    for (const char *uid : {"u1", "manager"}) {
        SCOPED_TRACE(uid);
        EXPECT_EQ(codeOf(serviceFor(QString::fromLatin1(uid)).fetch()), "permission-denied");
        EXPECT_EQ(codeOf(serviceFor(QString::fromLatin1(uid)).save(OfferArchiveEmailConfig())), "permission-denied");
    }
    // Shows that neither refused save, each carrying a default config, replaced the settings.
    EXPECT_EQ(run(serviceFor("boss").fetch()), archiveServiceConfig());
}

TEST_F(FirestoreOfferArchiveEmailConfigServiceTest, AFetchWaitsAtMostFifteenSeconds)
{
    run(serviceFor("boss").save(archiveServiceConfig()));
    const FirestoreOfferArchiveEmailConfigService service = serviceFor("boss");
    // The read takes 20 s, longer than the limit, so only the timeout can end this fetch early.
    // The clock stops at 14999 ms, where the fetch must still wait, and one more millisecond makes
    // the full 15 s.
    backend->faults().delayNext(kArchiveConfigPath, 20s);
    TimedTask<std::optional<OfferArchiveEmailConfig>> fetching(service.fetch());
    clock->advance(14999ms);
    processEvents();
    EXPECT_FALSE(fetching.finished());
    clock->advance(1ms);
    processEvents();
    ASSERT_TRUE(fetching.finished());
    EXPECT_THROW(std::rethrow_exception(fetching.outcome->failure), TimeoutError);
    // 15 s plus 6 s is 21 s, past the 20 s delay, so the late read is over before the next delay
    // is set.
    clock->advance(6s); // lets the delayed read end
    processEvents();

    // A delay of 14 s stays under the limit, so the same slow path must give the settings and not
    // an error.
    backend->faults().delayNext(kArchiveConfigPath, 14s);
    TimedTask<std::optional<OfferArchiveEmailConfig>> slowButInTime(service.fetch());
    clock->advance(14s);
    processEvents();
    ASSERT_TRUE(slowButInTime.finished());
    // Two levels are checked: outer value says the task returned and did not throw, inner optional
    // says settings were found.
    ASSERT_TRUE(slowButInTime.outcome->value);
    EXPECT_EQ(*slowButInTime.outcome->value, std::optional<OfferArchiveEmailConfig>(archiveServiceConfig()));
}

TEST_F(FirestoreOfferArchiveEmailConfigServiceTest, MissingSettingsOrNoCompanyGiveNothing)
{
    EXPECT_EQ(run(serviceFor("boss").fetch()), std::nullopt);
    const FirestoreOfferArchiveEmailConfigService noCompany([]() -> std::optional<FirestorePathResolver> { return std::nullopt; },
                                                            []() -> QCoro::Task<void> { co_return; });
    // Without a company, save must return normally and not throw; the admin read below confirms
    // that it wrote nothing to c1.
    run(noCompany.save(archiveServiceConfig()));
    EXPECT_EQ(run(noCompany.fetch()), std::nullopt);
    EXPECT_FALSE(valueOf(admin->get(kArchiveConfigPath)).exists);
}
