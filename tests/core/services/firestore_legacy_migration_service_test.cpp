#include "core/app/cloud_server_side.h"
#include "core/firebase/firebase_bootstrap.h"
#include "core/firebase/firebase_connectivity_guard.h"
#include "core/services/firestore_legacy_migration_constants.h"
#include "core/services/firestore_legacy_migration_presence_function.h"
#include "core/services/firestore_legacy_migration_service.h"
#include "platform/cloud/cloud_path.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/errors/state_error.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/debug_log_capture.h"

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// Passes every request on to the database under it, and keeps what it saw: the writes of each
// commit, the path of every read and the collection of every presence question. Optionally fails
// reads of one path with an error that is not a cloud error.
class MigrationRecordingDatabase final : public CloudDatabase {
public:
    explicit MigrationRecordingDatabase(std::shared_ptr<CloudDatabase> inner) : m_inner(std::move(inner)) {}

    QCoro::Task<CloudDocumentSnapshot> get(QString documentPath, CloudSource source) override
    {
        noteRead(documentPath);
        return m_inner->get(std::move(documentPath), source);
    }
    QCoro::Task<CloudQuerySnapshot> query(CloudQuery query, CloudSource source) override
    {
        noteRead(query.collectionPath());
        return m_inner->query(std::move(query), source);
    }
    QCoro::Task<void> commit(CloudWriteBatch batch) override
    {
        commits.push_back(batch.writes());
        return m_inner->commit(std::move(batch));
    }
    QCoro::Task<void> runTransaction(TransactionBody body) override { return m_inner->runTransaction(std::move(body)); }
    CloudListenerRegistration listen(const QString &documentPath, DocumentListener onSnapshot, ErrorListener onError) override
    {
        return m_inner->listen(documentPath, std::move(onSnapshot), std::move(onError));
    }
    CloudListenerRegistration listen(const CloudQuery &query, QueryListener onSnapshot, ErrorListener onError) override
    {
        return m_inner->listen(query, std::move(onSnapshot), std::move(onError));
    }
    QCoro::Task<void> probeReachability() override { return m_inner->probeReachability(); }
    QCoro::Task<CloudMap> call(QString functionName, CloudMap data) override
    {
        if (functionName == FirestoreLegacyMigrationPresenceFunction::kName)
            presenceQuestions.append(data.value(FirestoreLegacyMigrationPresenceFunction::kCollectionPathKey).toText());
        return m_inner->call(std::move(functionName), std::move(data));
    }

    // The sizes of the commits whose first write lies in that collection.
    std::vector<int> commitSizesInto(const QString &collectionPath) const
    {
        std::vector<int> sizes;
        for (const std::vector<CloudWrite> &writes : commits) {
            if (!writes.empty() && CloudPath::parentOf(writes.front().path) == collectionPath)
                sizes.push_back(int(writes.size()));
        }
        return sizes;
    }
    int requestCount() const { return int(commits.size()) + int(reads.size()) + int(presenceQuestions.size()); }

    std::vector<std::vector<CloudWrite>> commits;
    QStringList reads;
    QStringList presenceQuestions;
    QString failReadsOf; // reads of this path throw a StateError

private:
    void noteRead(const QString &path)
    {
        reads.append(path);
        if (!failReadsOf.isEmpty() && path == failReadsOf)
            throw StateError(QStringLiteral("broken reader"));
    }

    std::shared_ptr<CloudDatabase> m_inner;
};

const QString kMigrationMark = QStringLiteral("legacy_migration_complete_company");

class FirestoreLegacyMigrationServiceTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        reopen(cloudServerSide());
        recording = std::make_shared<MigrationRecordingDatabase>(database);
        // A member of the legacy company, whose older user record makes it the root user.
        ASSERT_EQ(codeOf(admin->set("global_users/m1", {{"companyId", "company"}, {"email", "m1@x.com"}, {"isActive", true}})), QString());
        signInAs("m1");
    }
    void TearDown() override
    {
        recording.reset();
        CloudDatabaseTest::TearDown();
    }

    // The whole older layout: two users with session documents, the settings, offers, the tank.
    void seedLegacyLayout()
    {
        CloudWriteBatch seed;
        seed.set("users/m1", {{"name", "Mert"}, {"email", "m1@x.com"}, {"isRoot", true}})
            .set("users/u2", {{"name", "Ece"}, {"email", "u2@x.com"}, {"isManager", true}})
            .set("users/m1/active_session/current", {{"deviceId", "d1"}})
            .set("users/u2/session_events/e1", {{"type", "sign_in"}})
            .set("app_config/global", {{"minVersion", "1.2.0"}})
            .set("organization_settings/global", {{"settingsRevision", 7}})
            .set("offers/o1", {{"offerNo", "T-1"}, {"nested", CloudMap{{"a", 1}}}})
            .set("users/default_user/configs/current_tank", {{"modulesA", 4}});
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    }

    FirestoreLegacyMigrationService service(FirestoreLegacyMigrationService::AccessCheck requireAccess = {})
    {
        return FirestoreLegacyMigrationService(recording, FirestoreLegacyMigrationState(&preferences), std::move(requireAccess));
    }
    void migrate(const QString &companyId)
    {
        FirestoreLegacyMigrationService migration = service();
        run(migration.migrateIfNeeded(companyId));
    }
    bool marked() const { return preferences.getBool(kMigrationMark).value_or(false); }
    CloudDocumentSnapshot stored(const QString &path) { return valueOf(admin->get(path)); }

    PreferenceStore preferences{std::make_shared<MemoryPreferenceBackend>()};
    std::shared_ptr<MigrationRecordingDatabase> recording;
};

} // namespace

TEST_F(FirestoreLegacyMigrationServiceTest, CopiesTheOlderLayoutIntoTheLegacyCompanyAndMarksIt)
{
    seedLegacyLayout();
    DebugLogCapture log;
    migrate(QStringLiteral("  company "));

    const CloudDocumentSnapshot company = stored("companies/company");
    EXPECT_EQ(company.get("companyId").toText(), "company");
    EXPECT_TRUE(company.get("updatedAt").isTimestamp());
    const struct {
        const char *target;
        const char *source;
    } copies[] = {
        {"companies/company/users/m1", "users/m1"},
        {"companies/company/users/u2", "users/u2"},
        {"companies/company/users/m1/active_session/current", "users/m1/active_session/current"},
        {"companies/company/users/u2/session_events/e1", "users/u2/session_events/e1"},
        {"companies/company/app_config/global", "app_config/global"},
        {"companies/company/modular_tank/root/organization_settings/global", "organization_settings/global"},
        {"companies/company/modular_tank/root/offers/o1", "offers/o1"},
        {"companies/company/modular_tank/root/configs/current_tank", "users/default_user/configs/current_tank"},
    };
    for (const auto &copy : copies) {
        const CloudDocumentSnapshot target = stored(copy.target);
        EXPECT_TRUE(target.exists) << copy.target;
        EXPECT_EQ(target.data, stored(copy.source).data) << copy.target;
    }
    EXPECT_TRUE(log.lines().filter("Legacy Firestore migration").isEmpty()) << log.lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(marked());
    EXPECT_TRUE(run(FirestoreLegacyMigrationState(&preferences).isComplete(QStringLiteral(" company"))));
    // Whether a target holds anything the server answers; the copy lists no target.
    const QStringList targets{QStringLiteral("companies/company/users"), QStringLiteral("companies/company/modular_tank/root/offers")};
    EXPECT_EQ(recording->presenceQuestions, targets);
    for (const QString &target : targets)
        EXPECT_FALSE(recording->reads.contains(target)) << target.toStdString();

    // Marked: a second sign-in asks the database nothing.
    const int before = recording->requestCount();
    migrate(QStringLiteral("company"));
    EXPECT_EQ(recording->requestCount(), before);
}

TEST_F(FirestoreLegacyMigrationServiceTest, AThousandOffersAreWrittenInBatchesOfFourHundred)
{
    for (int first = 0; first < 1000; first += 500) {
        CloudWriteBatch seed;
        for (int i = first; i < first + 500; ++i)
            seed.set(QStringLiteral("offers/o%1").arg(i, 4, 10, QLatin1Char('0')), {{"n", i}});
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    }
    migrate(QStringLiteral("company"));

    EXPECT_EQ(recording->commitSizesInto("companies/company/modular_tank/root/offers"), (std::vector<int>{400, 400, 200}));
    const CloudQuerySnapshot offers = valueOf(admin->query(CloudQuery("companies/company/modular_tank/root/offers")));
    EXPECT_EQ(offers.size(), 1000);
    EXPECT_EQ(stored("companies/company/modular_tank/root/offers/o0999").get("n").toInteger(), 999);
    for (const std::vector<CloudWrite> &writes : recording->commits)
        EXPECT_LE(int(writes.size()), FirestoreLegacyMigrationConstants::kBatchLimit);
    EXPECT_TRUE(marked());
}

// Targets that already hold data are left as they are: no users, no session documents, no
// settings are copied over them.
TEST_F(FirestoreLegacyMigrationServiceTest, FilledTargetsAreSkipped)
{
    seedLegacyLayout();
    CloudWriteBatch filled;
    filled.set("companies/company/users/m1", {{"name", "Mert (new)"}, {"isRoot", true}, {"companyId", "company"}})
        .set("companies/company/app_config/global", {{"minVersion", "2.0.0"}})
        .set("companies/company/modular_tank/root/offers/n1", {{"offerNo", "N-1"}});
    ASSERT_EQ(codeOf(admin->commit(filled)), QString());
    migrate(QStringLiteral("company"));

    EXPECT_EQ(stored("companies/company/users/m1").get("name").toText(), "Mert (new)");
    EXPECT_FALSE(stored("companies/company/users/u2").exists);
    EXPECT_FALSE(stored("companies/company/users/m1/active_session/current").exists);
    EXPECT_EQ(stored("companies/company/app_config/global").get("minVersion").toText(), "2.0.0");
    EXPECT_FALSE(stored("companies/company/modular_tank/root/offers/o1").exists);
    EXPECT_TRUE(stored("companies/company/modular_tank/root/organization_settings/global").exists);
    EXPECT_TRUE(marked());
}

// Only the legacy company has older data; any other company, or a blank id, reads and writes
// nothing, passes no connectivity check and gets no mark.
TEST_F(FirestoreLegacyMigrationServiceTest, OtherOrBlankCompaniesMigrateNothing)
{
    seedLegacyLayout();
    for (const char *companyId : {"c1", "Company", "company2", "", "   "}) {
        int accessChecks = 0;
        FirestoreLegacyMigrationService migration = service([&accessChecks]() -> QCoro::Task<void> {
            ++accessChecks;
            co_return;
        });
        run(migration.migrateIfNeeded(QString::fromLatin1(companyId)));
        EXPECT_EQ(recording->requestCount(), 0) << companyId;
        EXPECT_EQ(accessChecks, 0) << companyId;
        EXPECT_TRUE(preferences.keys().isEmpty()) << companyId;
    }
    EXPECT_FALSE(stored("companies/c1").exists);
    EXPECT_FALSE(stored("companies/company").exists);
}

TEST_F(FirestoreLegacyMigrationServiceTest, ABlockedConnectionReachesTheCallerBeforeAnyStep)
{
    seedLegacyLayout();
    FirestoreLegacyMigrationService migration = service([]() -> QCoro::Task<void> {
        throw FirebaseConnectivityBlockedException();
        co_return;
    });
    EXPECT_THROW(run(migration.migrateIfNeeded(QStringLiteral("company"))), FirebaseConnectivityBlockedException);
    EXPECT_EQ(recording->requestCount(), 0);
    EXPECT_FALSE(marked());
}

// A member who is neither manager nor root is refused the settings copies by the access rules:
// refusals are silent and count as done, so the migration is marked.
TEST_F(FirestoreLegacyMigrationServiceTest, RefusedCopiesAreSilentAndCountAsDone)
{
    seedLegacyLayout();
    ASSERT_EQ(codeOf(admin->merge("users/m1", {{"isRoot", false}})), QString());
    DebugLogCapture log;
    migrate(QStringLiteral("company"));

    EXPECT_FALSE(stored("companies/company/app_config/global").exists);
    EXPECT_FALSE(stored("companies/company/modular_tank/root/organization_settings/global").exists);
    EXPECT_TRUE(stored("companies/company/modular_tank/root/offers/o1").exists);
    EXPECT_TRUE(log.lines().filter("Legacy Firestore migration").isEmpty()) << log.lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(marked());
}

// An account that is not yet a member of the legacy company (its global user entry is written
// after the migration) is refused everything: nothing is copied, so nothing is marked, and the
// next sign-in, as a member, copies the data. Whether the company id is still free (the first
// such account) or already bound to other accounts makes no difference.
TEST_F(FirestoreLegacyMigrationServiceTest, AnAccountNotYetAMemberLeavesTheMarkUnset)
{
    seedLegacyLayout();
    for (const bool companyInUse : {false, true}) {
        ASSERT_EQ(codeOf(admin->remove("global_users/m1")), QString());
        if (companyInUse) {
            ASSERT_EQ(codeOf(admin->set("global_users/u9", {{"companyId", "company"}, {"isActive", true}})), QString());
        }
        DebugLogCapture log;
        migrate(QStringLiteral("company"));
        EXPECT_FALSE(stored("companies/company/modular_tank/root/offers/o1").exists) << companyInUse;
        EXPECT_FALSE(stored("companies/company/users/m1").exists) << companyInUse;
        EXPECT_TRUE(log.lines().filter("Legacy Firestore migration").isEmpty()) << companyInUse;
        EXPECT_FALSE(marked()) << companyInUse;
        ASSERT_EQ(codeOf(admin->set("global_users/m1", {{"companyId", "company"}, {"isActive", true}})), QString());
    }
    migrate(QStringLiteral("company"));
    EXPECT_TRUE(stored("companies/company/users/m1").exists);
    EXPECT_TRUE(stored("companies/company/modular_tank/root/offers/o1").exists);
    EXPECT_TRUE(stored("companies/company/app_config/global").exists);
    EXPECT_TRUE(marked());
}

TEST_F(FirestoreLegacyMigrationServiceTest, ConstructionWithTheCloudOffFails)
{
    FirebaseBootstrap::resetForTests();
    try {
        FirestoreLegacyMigrationService migration;
        ADD_FAILURE() << "constructed without the cloud";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), "Firebase is not initialized. Call FirebaseBootstrap.initialize() first.");
    }
}

namespace {

// One failing request per case: where it fails, how, and what the log then says.
struct LegacyStepFault {
    const char *name;
    const char *pathPrefix; // a cloud fault on the next request under this prefix
    const char *code;
    const char *brokenRead; // or: a read of this path fails with an error that is not a cloud error
    const char *logLine;    // empty: nothing is logged
    bool marked;
};

void PrintTo(const LegacyStepFault &fault, std::ostream *out)
{
    *out << fault.name;
}

class LegacyMigrationStepFaultTest : public FirestoreLegacyMigrationServiceTest, public ::testing::WithParamInterface<LegacyStepFault> {};

} // namespace

TEST_P(LegacyMigrationStepFaultTest, AFailedStepIsLoggedSkippedAndRunAgainAtTheNextSignIn)
{
    const LegacyStepFault &fault = GetParam();
    seedLegacyLayout();
    if (*fault.pathPrefix)
        backend->faults().failNext(QString::fromLatin1(fault.pathPrefix), QString::fromLatin1(fault.code));
    recording->failReadsOf = QString::fromLatin1(fault.brokenRead);
    DebugLogCapture log;
    migrate(QStringLiteral("company"));

    const QStringList lines = log.lines().filter("Legacy Firestore migration");
    EXPECT_EQ(lines, *fault.logLine ? QStringList{QString::fromLatin1(fault.logLine)} : QStringList());
    EXPECT_EQ(marked(), fault.marked);
    // The steps after the failed one ran all the same.
    EXPECT_TRUE(stored("companies/company/modular_tank/root/configs/current_tank").exists);

    // The next sign-in, without the fault, copies what was missed and marks the migration.
    recording->failReadsOf.clear();
    log.clear();
    migrate(QStringLiteral("company"));
    EXPECT_TRUE(marked());
    EXPECT_TRUE(log.lines().filter("Legacy Firestore migration").isEmpty());
    for (const char *target : {"companies/company", "companies/company/users/u2", "companies/company/users/u2/session_events/e1",
                               "companies/company/app_config/global", "companies/company/modular_tank/root/organization_settings/global"})
        EXPECT_TRUE(stored(target).exists) << target;
    if (fault.code != QLatin1String("permission-denied")) {
        EXPECT_TRUE(stored("companies/company/modular_tank/root/offers/o1").exists);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, LegacyMigrationStepFaultTest,
    ::testing::Values(
        LegacyStepFault{"offersRefused", "offers", "permission-denied", "", "", true},
        LegacyStepFault{"companyDocument", "companies/company", "aborted", "", "Legacy Firestore migration failed during company document: aborted",
                        false},
        LegacyStepFault{"users", "users", "unavailable", "", "Legacy Firestore migration failed during users: unavailable", false},
        LegacyStepFault{"appConfig", "app_config/global", "unavailable", "", "Legacy Firestore migration failed during app config: unavailable",
                        false},
        LegacyStepFault{"organizationSettings", "companies/company/modular_tank/root/organization_settings", "internal", "",
                        "Legacy Firestore migration failed during organization settings: internal", false},
        LegacyStepFault{"offersTarget", "companies/company/modular_tank/root/offers", "deadline-exceeded", "",
                        "Legacy Firestore migration failed during offers: deadline-exceeded", false},
        LegacyStepFault{"notACloudError", "", "", "app_config/global", "Legacy Firestore migration failed during app config: broken reader", false}),
    [](const ::testing::TestParamInfo<LegacyStepFault> &info) { return std::string(info.param.name); });
