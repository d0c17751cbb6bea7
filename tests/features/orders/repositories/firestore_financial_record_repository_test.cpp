/*
 * Exercises a repository that keeps financial records in a cloud collection and in a copy on the
 * device, and compares what both places hold after a save, update or read. Three signed-in members
 * with different rights drive it: the same call can reach the cloud, be refused, or be answered
 * from the device depending on who is acting. Documents are planted and inspected through the
 * admin connection and the local repository, so the expectations do not depend on the repository
 * under test. SetUp has to load the rules, seed the members and build the local copy before the
 * repository exists, and actAs must run before a call that depends on rights.
 */
#include "core/app/cloud_server_side.h"
#include "features/orders/repositories/financial_record_cloud_form.h"
#include "features/orders/repositories/firestore_financial_record_repository.h"
#include "features/orders/repositories/local_financial_record_repository.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/coroutines.h"
#include "support/debug_log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// Has no trailing slash; the helpers add it before the document id. Revision 0 of order o1 is
// stored as "o1", revision 2 as "o1_rev_2".
const QString kCloudFinancialRecords = QStringLiteral("companies/c1/modular_tank/root/financial_records");

// Builds the same record for the same arguments, so a test can call it again as the expected value
// instead of keeping the first one. The title is the part to vary when two versions of one record
// must be told apart.
FinancialRecord cloudRecord(const QString &orderId, int revision, const QString &title = QStringLiteral("Ege Tarım"))
{
    FinancialRecord::Fields fields;
    fields.id = FinancialRecord::documentId(orderId, revision);
    fields.orderId = orderId;
    fields.workOrderNumber = 3000;
    fields.sourceOfferId = QStringLiteral("off-1");
    fields.sourceOfferNumber = QStringLiteral("T-1");
    fields.customerTitle = title;
    fields.currency = QStringLiteral("USD");
    fields.priceExclVat = 10000.0;
    fields.priceInclVat = 12000.0;
    fields.exchangeRate = 32.5;
    // Carries 250 milliseconds and 17 microseconds, so a conversion that rounds to milliseconds
    // would change the value.
    fields.approvedAt = LocalDateTime(2024, 5, 17, 9, 41, 7, 250, 17);
    fields.revisionNumber = revision;
    // The parts add up to the total: 100 + 20 + 10 + 15 = 145. The capture time is read from
    // approvedAt, which therefore has to be assigned first.
    fields.costSnapshot = FinancialRecordCostSnapshot({.materialCostTry = 100,
                                                       .productionLaborCostTry = 20,
                                                       .assemblyLaborCostTry = 10,
                                                       .shippingCostTry = 15,
                                                       .totalCostTry = 145,
                                                       .capturedAt = fields.approvedAt,
                                                       .priceParamsVersion = std::nullopt});
    return FinancialRecord(std::move(fields));
}

// Company c1 under the application's rules: "writer" may write records to the cloud (createOrders),
// "reader" may only read them (enterProductionStages), "plain" may do neither. The repository
// sees the signed-in member as AuthController would.
class FirestoreFinancialRecordRepositoryTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        // Comes before seeding and before the resolver lambda below, which copies the database
        // member as it is at that moment and would not follow a later change.
        reopen(cloudServerSide(QStringLiteral("root@example.com")));
        CloudWriteBatch seed;
        seed.set("companies/c1", {{"companyId", "c1"}});
        // Gives each member a global document and a company document, the latter with a single
        // flag set to true. For "writer" that is createOrders in companies/c1/users/writer. A new
        // member needs both documents here and a matching branch in actAs.
        for (const auto &[uid, flag] : {std::pair{"writer", "createOrders"}, std::pair{"reader", "enterProductionStages"},
                                        std::pair{"plain", "viewFinancialRecords"}}) {
            const QString id = QString::fromLatin1(uid);
            seed.set("global_users/" + id, {{"companyId", "c1"}, {"email", id + "@x.com"}, {"isActive", true}});
            seed.set("companies/c1/users/" + id, {{"name", id}, {"email", id + "@x.com"}, {QString::fromLatin1(flag), true}});
        }
        // An empty code means the commit went through. A failed seed ends the test here; otherwise
        // the permission checks could fail, or pass, for the wrong reason.
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
        local = std::make_shared<LocalFinancialRecordRepository>(&preferences, [] { return std::optional<QString>(QStringLiteral("c1")); });
        // The user lambda reads the fixture's member at call time, so actAs can switch members
        // without building a new repository.
        repository = std::make_unique<FirestoreFinancialRecordRepository>(
            local, [db = database] { return FirestorePathResolver(db, QStringLiteral("c1"), QStringLiteral("modular_tank")); },
            [this] { return user; });
        actAs("writer");
    }
    void TearDown() override
    {
        // The repository's resolver holds its own copy of the database, so it is released before
        // the base class tears the cloud side down.
        repository.reset();
        CloudDatabaseTest::TearDown();
    }

    // Switches both sides at once: the identity the cloud sees and the member the repository asks
    // for. Changing one without the other would let the two disagree about the rights.
    void actAs(const char *uid)
    {
        signInAs(QString::fromLatin1(uid));
        AppUser member(QString::fromLatin1(uid), QString::fromLatin1(uid), QString::fromLatin1(uid) + "@x.com");
        // The flag must match the one seeded for this id. An id other than "writer" or "reader"
        // gets the view right alone, which is what "plain" was seeded with.
        if (QLatin1String(uid) == QLatin1String("writer"))
            member = member.copyWith({.createOrders = true});
        else if (QLatin1String(uid) == QLatin1String("reader"))
            member = member.copyWith({.enterProductionStages = true});
        else
            member = member.copyWith({.viewFinancialRecords = true});
        user = member;
    }
    // Writes as admin, not as the signed-in member, so a document can be placed whoever is acting.
    void storeInCloud(const QString &id, const CloudMap &document) { run(admin->set(kCloudFinancialRecords + '/' + id, document)); }
    CloudDocumentSnapshot cloudDocument(const QString &id) { return run(admin->get(kCloudFinancialRecords + '/' + id)); }

    std::optional<AppUser> user;
    // The local repository keeps a plain pointer to this store, so it must stay declared before
    // local: members are destroyed in reverse order.
    PreferenceStore preferences{std::make_shared<MemoryPreferenceBackend>()};
    std::shared_ptr<LocalFinancialRecordRepository> local;
    std::unique_ptr<FirestoreFinancialRecordRepository> repository;
};

TEST_F(FirestoreFinancialRecordRepositoryTest, ASaveWritesTheCloudFormWholeThenTheDeviceCopy)
{
    const FinancialRecord record = cloudRecord("o1", 2);
    run(repository->saveFinancialRecord(record));
    const CloudDocumentSnapshot stored = cloudDocument("o1_rev_2");
    ASSERT_TRUE(stored.exists);
    EXPECT_EQ(stored.data, FinancialRecordCloudForm::encode(record));
    // The key lists are compared as well because they also reveal a difference in order.
    EXPECT_EQ(stored.data.keys(), FinancialRecordCloudForm::encode(record).keys());
    EXPECT_TRUE(stored.data.value("approvedAt").isTimestamp());
    EXPECT_EQ(local->readNow("o1", 2), record);
    EXPECT_EQ(run(repository->getFinancialRecord("o1", 2)), record);
}

// All three write paths are tried for both members. A refusal must also leave the device
// untouched, or the device would show a record the cloud had rejected.
TEST_F(FirestoreFinancialRecordRepositoryTest, AUserWithoutTheRemoteWriteRightWritesNothingAnywhere)
{
    for (const char *uid : {"reader", "plain"}) {
        SCOPED_TRACE(uid);
        actAs(uid);
        EXPECT_EQ(codeOf(repository->saveFinancialRecord(cloudRecord("o1", 0))), QStringLiteral("permission-denied"));
        EXPECT_EQ(codeOf(repository->updatePricing(cloudRecord("o1", 0))), QStringLiteral("permission-denied"));
        EXPECT_EQ(codeOf(repository->updateCustomerInfo(cloudRecord("o1", 0))), QStringLiteral("permission-denied"));
        EXPECT_FALSE(cloudDocument("o1").exists);
        EXPECT_EQ(local->readNow("o1", 0), std::nullopt);
    }
}

TEST_F(FirestoreFinancialRecordRepositoryTest, ReadsPreferTheCloudAndFallBackToTheDeviceCopy)
{
    // Both records share one id and differ only in title, so the title of the answer shows which
    // place it came from.
    const FinancialRecord inCloud = cloudRecord("o1", 0, QStringLiteral("Bulut"));
    const FinancialRecord onDevice = cloudRecord("o1", 0, QStringLiteral("Cihaz"));
    storeInCloud("o1", FinancialRecordCloudForm::encode(inCloud));
    local->storeNow(onDevice);
    local->storeNow(cloudRecord("o2", 0, QStringLiteral("Yalnız cihaz")));

    // A member who may read gets the cloud's record; one who may not, the device's.
    actAs("reader");
    EXPECT_EQ(run(repository->getFinancialRecord("o1", 0)), inCloud);
    // The missing read right does not surface as an error; the caller simply gets the device's
    // record.
    actAs("plain");
    EXPECT_EQ(run(repository->getFinancialRecord("o1", 0)), onDevice);

    actAs("writer");
    // Missing in the cloud: the device copy.
    EXPECT_EQ(run(repository->getFinancialRecord("o2", 0)), cloudRecord("o2", 0, QStringLiteral("Yalnız cihaz")));
    // Found in neither place, a record is an empty result and not a failure.
    EXPECT_EQ(run(repository->getFinancialRecord("o3", 0)), std::nullopt);

    // A document with text dates reads too.
    storeInCloud("o4", cloudRecord("o4", 0).toJson());
    EXPECT_EQ(run(repository->getFinancialRecord("o4", 0)), cloudRecord("o4", 0));

    // A document that does not read: one debug line, then the device copy.
    CloudMap damaged = FinancialRecordCloudForm::encode(inCloud);
    // A number is neither a timestamp nor a text date, so decoding has to fail although the rest
    // of the document is intact.
    damaged.insert("approvedAt", 5);
    storeInCloud("o1", damaged);
    DebugLogCapture log;
    EXPECT_EQ(run(repository->getFinancialRecord("o1", 0)), onDevice);
    // Looks for one matching line among those captured. It must hold both the lookup prefix and
    // the offending value, 5.
    EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [](const QString &line) {
        return line.startsWith(QLatin1String("Firestore financial record lookup failed: ")) &&
               line.contains(QLatin1String("Unsupported financial record date value: 5"));
    }));
}

TEST_F(FirestoreFinancialRecordRepositoryTest, UpdatesTouchOnlyTheirFieldsAndAClearedRateLeavesTheDocument)
{
    const FinancialRecord record = cloudRecord("o1", 0);
    run(repository->saveFinancialRecord(record));
    // Another device changed a field that no update names.
    run(admin->update(kCloudFinancialRecords + "/o1", {{"sourceOfferNumber", CloudValue("T-1-elsewhere")}}));

    const FinancialRecord renamed = record.copyWith({.customerTitle = QStringLiteral("Yeni Ünvan")});
    run(repository->updateCustomerInfo(renamed));
    // Starts from the record as first saved and is carried through both updates. If an update
    // rewrote the whole document, the offer number would go back from "T-1-elsewhere" to "T-1" and
    // the comparison would fail.
    CloudMap expected = FinancialRecordCloudForm::encode(record);
    expected.insert("sourceOfferNumber", "T-1-elsewhere");
    expected.insert("customerTitle", "Yeni Ünvan");
    EXPECT_EQ(cloudDocument("o1").data, expected);
    // The device copy takes the caller's record whole, so it still has offer number "T-1" while
    // the cloud has the other device's value.
    EXPECT_EQ(local->readNow("o1", 0), renamed);

    FinancialRecordReplacements pricing;
    pricing.currency = QStringLiteral("TL");
    pricing.priceExclVat = 330000.0;
    pricing.priceInclVat = 396000.0;
    pricing.isShippingExcluded = true;
    // Leaving a replacement unset keeps the old value, so dropping the rate of 32.5 needs its own
    // flag.
    pricing.clearExchangeRate = true;
    const FinancialRecord repriced = renamed.copyWith(pricing);
    run(repository->updatePricing(repriced));
    expected.insert("currency", "TL");
    expected.insert("priceExclVat", 330000.0);
    expected.insert("priceInclVat", 396000.0);
    expected.insert("isShippingExcluded", true);
    // The key itself must be gone; a stored null would not equal this map.
    expected.remove("exchangeRate");
    EXPECT_EQ(cloudDocument("o1").data, expected);
    EXPECT_EQ(local->readNow("o1", 0), repriced);
}

TEST_F(FirestoreFinancialRecordRepositoryTest, AnUpdateOfAMissingDocumentFailsAndKeepsTheDeviceCopy)
{
    // A record that only ever reached this device.
    local->storeNow(cloudRecord("o1", 0));
    // The title "Yeni" differs from the stored one, so the later comparison would notice if the
    // failed update had still reached the device.
    EXPECT_EQ(codeOf(repository->updatePricing(cloudRecord("o1", 0, QStringLiteral("Yeni")))), QStringLiteral("not-found"));
    EXPECT_EQ(codeOf(repository->updateCustomerInfo(cloudRecord("o1", 0, QStringLiteral("Yeni")))), QStringLiteral("not-found"));
    EXPECT_EQ(local->readNow("o1", 0), cloudRecord("o1", 0));
    EXPECT_FALSE(cloudDocument("o1").exists);
}

TEST_F(FirestoreFinancialRecordRepositoryTest, TheLocalCopyAloneLeavesTheCloudAlone)
{
    actAs("plain");
    // Succeeds for a member who may not write to the cloud, since this path asks for no remote
    // right.
    run(repository->saveLocalCopy(cloudRecord("o1", 0)));
    EXPECT_EQ(local->readNow("o1", 0), cloudRecord("o1", 0));
    EXPECT_FALSE(cloudDocument("o1").exists);
}

} // namespace
