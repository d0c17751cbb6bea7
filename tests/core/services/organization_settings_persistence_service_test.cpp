/*
 * Runs the settings service against an embedded cloud database with access rules, comparing the
 * settings in use, the local preferences, the document and the known revision. A device loads
 * first and may then start remote sync; a successful save raises the revision by one and writes
 * both copies, and snapshots return through a listener driven by the virtual clock. Revisions
 * settle conflicts: a lower one is ignored, a higher one applied, an equal one applied if its
 * content differs. A save the cloud refuses is undone, and a switch of company drops the local
 * copy.
 */
#include "core/services/organization_settings_persistence_service.h"

#include "core/app/cloud_server_side.h"
#include "core/stores/app_settings_test_support.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/embedded/listener_hub.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

const QString kCompanyOneDocument = QStringLiteral("companies/c1/modular_tank/root/organization_settings/global");
const QString kCompanyTwoDocument = QStringLiteral("companies/c2/modular_tank/root/organization_settings/global");

// Two devices of company c1 (managers u1 and u3) on one database with the application's access
// rules; u2 manages c2, u4 is a member of c1 without the manager flag.
class OrganizationSettingsSyncTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        reopen(cloudServerSide());
        CloudWriteBatch seed;
        seedTwoCompanies(seed);
        seed.set("global_users/u3", {{"companyId", "c1"}, {"email", "c@x.com"}, {"isActive", true}})
            .set("global_users/u4", {{"companyId", "c1"}, {"email", "d@x.com"}, {"isActive", true}})
            .set("companies/c1/users/u1", {{"companyId", "c1"}, {"isActive", true}, {"isManager", true}})
            .set("companies/c1/users/u3", {{"companyId", "c1"}, {"isActive", true}, {"isManager", true}})
            .set("companies/c1/users/u4", {{"companyId", "c1"}, {"isActive", true}, {"isManager", false}})
            .set("companies/c2/users/u2", {{"companyId", "c2"}, {"isActive", true}, {"isManager", true}});
        // A fatal failure here makes GoogleTest skip the test body, which would otherwise run
        // without its users.
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    }

    void TearDown() override
    {
        // The devices hold connections made by the backend, so they are destroyed before the base
        // fixture takes its parts down.
        devices.clear();
        CloudDatabaseTest::TearDown();
    }

    // A device signed in as `uid` (for company c2 it signs in as u2), its local copy as stored.
    Installation &device(const QString &uid, PreferenceMap stored = {})
    {
        // The installation lives on the heap and the vector holds only the pointer. The returned
        // reference and the pointer captured below therefore stay valid when later calls make the
        // vector grow.
        auto made = std::make_unique<Installation>(std::move(stored));
        Installation *installation = made.get();
        // The user is worked out whenever the connection asks, not once here, so a later resolve
        // of c2 turns the same device into u2, the manager seeded there.
        installation->database = backend->connect([this, installation, uid] {
            const bool secondCompany = installation->company->isResolved() && installation->company->companyId() == "c2";
            return signedIn(secondCompany ? QStringLiteral("u2") : uid);
        });
        run(installation->company->resolve("c1", ""));
        devices.push_back(std::move(made));
        return *installation;
    }

    CloudMap document(const QString &path)
    {
        const CloudDocumentSnapshot snapshot = valueOf(admin->get(path));
        return snapshot.data;
    }

    // Remote changes arrive by polling. The first round finishes work already queued, the clock
    // then moves one full poll interval so that a poll falls due, and the second round carries its
    // result to the service. A check that nothing was applied means something only after this
    // call.
    void deliver()
    {
        processEvents();
        clock->advance(ListenerHub::kPollInterval);
        processEvents();
    }

    static AppSettings::DimensionsAndRates withKdv(double kdv) { return {1080, 1080, 540, 1080, kdv, 46, 53}; }

    std::vector<std::unique_ptr<Installation>> devices;
};

} // namespace

TEST_F(OrganizationSettingsSyncTest, twoSavesFromRevisionFourGiveFiveAndSixInTheCopyAndTheDocument)
{
    Installation &one = device("u1", {{"organization_settings_revision", qint64(4)}});
    // No document exists yet, so loading creates it at revision 0 while the device keeps the 4
    // from its local copy. The first save counts on from there and writes 5, not 1.
    run(one.service->loadInto(*one.settings));
    EXPECT_EQ(document(kCompanyOneDocument).value("settingsRevision").toInteger(), 0) << "created from the store";
    EXPECT_TRUE(document(kCompanyOneDocument).value("updatedAt").isTimestamp());

    // The same number serves as revision and as kdv rate, so a copy that took one without the
    // other shows up.
    for (const qint64 expected : {5, 6}) {
        EXPECT_TRUE(run(one.settings->saveDimensionAndRateParameters(withKdv(double(expected)))));
        EXPECT_EQ(one.service->knownRevision(), expected);
        EXPECT_EQ(one.preferences->getInt("organization_settings_revision"), expected);
        EXPECT_EQ(document(kCompanyOneDocument).value("settingsRevision").toInteger(), expected);
        EXPECT_EQ(document(kCompanyOneDocument).value("kdvRate").toDouble(), double(expected));
    }
}

TEST_F(OrganizationSettingsSyncTest, theEchoOfTheOwnSaveAppliesAndWritesNothing)
{
    Installation &one = device("u1");
    run(one.service->loadInto(*one.settings));
    run(one.service->startRemoteSync(*one.settings));
    // The first snapshot is let through before the spy exists, so the count of 0 below speaks of
    // the save alone.
    deliver();
    QSignalSpy applied(one.service.get(), &OrganizationSettingsPersistenceService::remoteSettingsApplied);

    EXPECT_TRUE(run(one.settings->setProductionStages({"Kesim", "Boya"})));
    deliver();
    EXPECT_EQ(applied.count(), 0);
    EXPECT_EQ(one.service->knownRevision(), 1);
    EXPECT_EQ(one.preferences->getInt("organization_settings_revision"), 1);
    EXPECT_FALSE(one.service->isApplyingRemote());

    // The same content at the same revision once more: a write of the local copy would show as
    // the marker being overwritten.
    one.preferences->setDouble("param_kdv_rate", 99);
    const CloudMap echo = OrganizationSettings::fromAppSettings(*one.settings).withRevision(1).toFirestore();
    ASSERT_EQ(codeOf(admin->set(kCompanyOneDocument, echo)), QString());
    deliver();
    EXPECT_EQ(applied.count(), 0);
    EXPECT_EQ(one.preferences->getDouble("param_kdv_rate"), 99) << "nothing written";
    EXPECT_EQ(one.settings->kdvRate(), 20);
}

TEST_F(OrganizationSettingsSyncTest, aSnapshotOlderThanTheKnownRevisionIsIgnoredEvenWithOtherContent)
{
    Installation &one = device("u1", {{"organization_settings_revision", qint64(8)}, {"param_kdv_rate", 18.0}});
    run(one.service->loadInto(*one.settings, false));
    run(one.service->startRemoteSync(*one.settings));
    deliver();
    QSignalSpy applied(one.service.get(), &OrganizationSettingsPersistenceService::remoteSettingsApplied);

    // Revision 3 is below the known 8, so the rate of 10 must not get in although it differs from
    // the local 18.
    CloudMap older = OrganizationSettings::defaults().withRevision(3).toFirestore();
    older.insert("kdvRate", 10.0);
    ASSERT_EQ(codeOf(admin->set(kCompanyOneDocument, older)), QString());
    deliver();
    EXPECT_EQ(applied.count(), 0);
    EXPECT_EQ(one.settings->kdvRate(), 18);
    EXPECT_EQ(one.service->knownRevision(), 8);
    EXPECT_EQ(one.preferences->getDouble("param_kdv_rate"), 18);
}

TEST_F(OrganizationSettingsSyncTest, aNewerSaveOfTheOtherDeviceIsAppliedAndWrittenLocally)
{
    Installation &one = device("u1", {{"organization_settings_revision", qint64(8)}});
    // Both devices start from 8, so the save of the second becomes 9, one above what the first
    // knows. Only the first listens.
    Installation &two = device("u3", {{"organization_settings_revision", qint64(8)}});
    run(one.service->loadInto(*one.settings, false));
    run(two.service->loadInto(*two.settings, false));
    run(one.service->startRemoteSync(*one.settings));
    deliver();
    QSignalSpy applied(one.service.get(), &OrganizationSettingsPersistenceService::remoteSettingsApplied);

    EXPECT_TRUE(run(two.settings->saveDimensionAndRateParameters({1000, 1000, 500, 1000, 18, 38.5, 41.25})));
    deliver();
    ASSERT_EQ(applied.count(), 1);
    EXPECT_EQ(applied.at(0).at(0).toLongLong(), 9);
    EXPECT_EQ(one.settings->kdvRate(), 18);
    EXPECT_EQ(one.settings->usdRate(), 38.5);
    EXPECT_EQ(one.settings->fullModuleWidth(), 1000);
    EXPECT_EQ(one.service->knownRevision(), 9);
    EXPECT_EQ(one.preferences->getInt("organization_settings_revision"), 9);
    EXPECT_EQ(one.preferences->getDouble("param_eur_rate"), 41.25);

    // The same revision again with other content (two devices saved 10 at once): the later wins.
    CloudMap rival = OrganizationSettings::fromAppSettings(*one.settings).withRevision(9).toFirestore();
    // Equal revisions are told apart by content alone: the echo of an own save matches and is
    // skipped, while 8 against 18 differs and is applied.
    rival.insert("kdvRate", 8.0);
    ASSERT_EQ(codeOf(admin->set(kCompanyOneDocument, rival)), QString());
    deliver();
    EXPECT_EQ(one.settings->kdvRate(), 8);
    EXPECT_EQ(applied.count(), 2);
}

TEST_F(OrganizationSettingsSyncTest, theLegacyPercentagesFollowTheHighestTierAfterLoadAndRemoteApply)
{
    CloudMap stored = OrganizationSettings::defaults().withRevision(2).toFirestore();
    stored.insert("volumePricingTiers", CloudArray{CloudMap{{"id", "top"}, {"minVolumeM3", 40.0}, {"marginPercent", 30.0}, {"maxDiscountPercent", 12.0}},
                                                   CloudMap{{"id", "base"}, {"minVolumeM3", 0.0}, {"marginPercent", 22.0}, {"maxDiscountPercent", 18.0}}});
    // These contradict the tiers. Both percentages are derived from the tier at volume 40, so 30
    // and 12 must replace the stored 5 and 50 when the document is loaded.
    stored.insert("defaultProfitability", 5.0);
    stored.insert("maxDiscountRate", 50.0);
    ASSERT_EQ(codeOf(admin->set(kCompanyOneDocument, stored)), QString());

    Installation &one = device("u1");
    run(one.service->loadInto(*one.settings));
    EXPECT_EQ(one.settings->defaultProfitability(), 30);
    EXPECT_EQ(one.settings->maxDiscountRate(), 12);
    EXPECT_EQ(one.preferences->getDouble("param_default_profitability"), 30);

    run(one.service->startRemoteSync(*one.settings));
    deliver();
    // Revision 3 passes the known 2. With the upper tier gone the base tier is also the highest,
    // so the percentages become 27 and 9, although the map still carries 5 and 50.
    stored.insert("settingsRevision", qint64(3));
    stored.insert("volumePricingTiers", CloudArray{CloudMap{{"id", "base"}, {"minVolumeM3", 0.0}, {"marginPercent", 27.0}, {"maxDiscountPercent", 9.0}}});
    ASSERT_EQ(codeOf(admin->set(kCompanyOneDocument, stored)), QString());
    deliver();
    EXPECT_EQ(one.settings->defaultProfitability(), 27);
    EXPECT_EQ(one.settings->maxDiscountRate(), 9);
}

TEST_F(OrganizationSettingsSyncTest, loadNeverReplacesAHigherLocalRevisionWithALowerDocument)
{
    struct Case {
        qint64 documentRevision;
        double expectedKdv;
        qint64 expectedKnown;
    };
    // The local copy is at revision 7 with rate 18. Document 3 is lower, so 18 and 7 stay;
    // document 7 ties and document 9 is higher, and in both cases the document's 10 is taken. At a
    // tie the document wins.
    const Case cases[] = {{3, 18, 7}, {7, 10, 7}, {9, 10, 9}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.documentRevision);
        CloudMap stored = OrganizationSettings::defaults().withRevision(c.documentRevision).toFirestore();
        stored.insert("kdvRate", 10.0);
        ASSERT_EQ(codeOf(admin->set(kCompanyOneDocument, stored)), QString());
        // A new device for each case, since loading can rewrite the local copy and the known
        // revision.
        Installation &one = device("u1", {{"organization_settings_revision", qint64(7)}, {"param_kdv_rate", 18.0}});
        run(one.service->loadInto(*one.settings));
        EXPECT_EQ(one.settings->kdvRate(), c.expectedKdv);
        EXPECT_EQ(one.service->knownRevision(), c.expectedKnown);
        EXPECT_EQ(one.preferences->getDouble("param_kdv_rate"), c.expectedKdv);
    }
}

TEST_F(OrganizationSettingsSyncTest, aSaveThatReachesOnlyTheLocalCopySaysSoAndGoesBackToTheCompanysValues)
{
    Installation &one = device("u1");
    run(one.service->loadInto(*one.settings));
    const QStringList stored = one.settings->productionStages();

    // The document answers again for the read that follows the refused write.
    for (const char *code : {"unavailable", "permission-denied"}) {
        SCOPED_TRACE(code);
        // Only the next access fails, which is the write. The service then reads the document,
        // restores its stages and drops the revision it had raised to 1.
        backend->faults().failNext(kCompanyOneDocument, code);
        EXPECT_FALSE(run(one.settings->setProductionStages({"Kesim"})));
        EXPECT_EQ(one.settings->productionStages(), stored) << "back to the document's stages";
        EXPECT_EQ(one.preferences->getStringList("param_production_stages"), stored);
        EXPECT_EQ(one.preferences->getInt("organization_settings_revision"), 0) << "the raised revision is given up";
        EXPECT_EQ(one.service->knownRevision(), 0);
    }

    // The two failed saves used up no revision, so this one is 1 and not 3.
    EXPECT_TRUE(run(one.settings->setProductionStages({"Kaynak"})));
    EXPECT_EQ(document(kCompanyOneDocument).value("settingsRevision").toInteger(), 1);

    // Neither the write nor the read reach the document: the values held before the change.
    backend->faults().failNext(kCompanyOneDocument, "unavailable", 2);
    // Two failures cover the write and the read after it, so the service must rely on the values
    // it held, Kaynak at revision 1.
    EXPECT_FALSE(run(one.settings->setProductionStages({"Boya"})));
    EXPECT_EQ(one.settings->productionStages(), QStringList{"Kaynak"});
    EXPECT_EQ(one.preferences->getInt("organization_settings_revision"), 1);

    run(one.company->clear());
    EXPECT_FALSE(run(one.settings->setProductionStages({"Montaj"}))) << "no company document to hold it";
    EXPECT_EQ(one.settings->productionStages(), QStringList{"Kaynak"});

    // No database is attached here, so the local copy is all there is and a save into it counts as
    // a success.
    Installation localOnly;
    EXPECT_TRUE(run(localOnly.settings->setProductionStages({"Montaj"}))) << "the cloud is off";
    EXPECT_EQ(localOnly.settings->productionStages(), QStringList{"Montaj"});

    Installation &member = device("u4");
    run(member.service->loadInto(*member.settings));
    EXPECT_FALSE(run(member.settings->setProductionStages({"Boya"}))) << "the rules let only managers write";
    EXPECT_EQ(member.settings->productionStages(), QStringList{"Kaynak"}) << "the company's stages, read back";
    EXPECT_EQ(member.preferences->getStringList("param_production_stages"), QStringList{"Kaynak"});
    EXPECT_EQ(document(kCompanyOneDocument).value("productionStages").toArray().at(0).toText(), "Kaynak");
}

TEST_F(OrganizationSettingsSyncTest, anotherCompanyStartsFromTheDefaultsAndNeverReceivesTheFirstOnesPrices)
{
    Installation &one = device("u1");
    run(one.service->loadInto(*one.settings));
    run(one.service->startRemoteSync(*one.settings));
    EXPECT_TRUE(run(one.settings->saveDimensionAndRateParameters({1000, 1000, 500, 1000, 18, 38.5, 41.25})));
    EXPECT_TRUE(run(one.settings->setProductionStages({"Kesim"})));
    EXPECT_EQ(one.service->knownRevision(), 2);
    deliver();

    // Resolving another company is enough by itself: the listener stops, the local keys go and the
    // settings return to defaults, all before anything of c2 is loaded. Otherwise the load further
    // down, which finds no document for c2, would create one from the prices of c1.
    run(one.company->resolve("c2", ""));
    EXPECT_FALSE(one.service->isListening()) << "the first company's document is no longer followed";
    EXPECT_EQ(one.service->knownRevision(), 0);
    EXPECT_FALSE(one.preferences->containsKey("param_kdv_rate"));
    EXPECT_FALSE(one.preferences->containsKey("organization_settings_revision"));
    EXPECT_EQ(one.settings->kdvRate(), 20) << "the store shows no prices of the first company";
    EXPECT_EQ(one.settings->usdRate(), 46);

    // A change of the first company's document no longer reaches this device.
    CloudMap first = document(kCompanyOneDocument);
    // 30 is far above any revision this device has known, so a listener still following c1 would
    // apply the rate of 5.
    first.insert("settingsRevision", qint64(30));
    first.insert("kdvRate", 5.0);
    ASSERT_EQ(codeOf(admin->set(kCompanyOneDocument, first)), QString());
    deliver();
    EXPECT_EQ(one.settings->kdvRate(), 20);

    run(one.service->loadInto(*one.settings));
    run(one.service->startRemoteSync(*one.settings));
    deliver();
    const CloudMap second = document(kCompanyTwoDocument);
    EXPECT_EQ(second.value("kdvRate").toDouble(), 20);
    EXPECT_EQ(second.value("usdRate").toDouble(), 46);
    EXPECT_EQ(second.value("productionStages").toArray().size(), 8u);
    EXPECT_TRUE(run(one.settings->setProductionStages({"Boya"})));
    EXPECT_EQ(document(kCompanyOneDocument).value("productionStages").toArray().size(), 1u);
    EXPECT_EQ(document(kCompanyOneDocument).value("productionStages").toArray().at(0).toText(), "Kesim");

    // Back to the first company: its own document is read again.
    run(one.company->resolve("c1", ""));
    run(one.service->loadInto(*one.settings));
    EXPECT_EQ(one.settings->kdvRate(), 5);
    EXPECT_EQ(one.service->knownRevision(), 30);
}

TEST_F(OrganizationSettingsSyncTest, signingOutKeepsTheCopyForTheSameCompany)
{
    Installation &one = device("u1");
    run(one.service->loadInto(*one.settings));
    EXPECT_TRUE(run(one.settings->setProductionStages({"Kesim"})));
    // Clearing the company is not a switch: the keys stay, and once c1 is resolved again revision
    // 1 is known without another load.
    run(one.company->clear());
    run(one.service->stopRemoteSync());
    EXPECT_EQ(one.preferences->getStringList("param_production_stages"), QStringList{"Kesim"});
    run(one.company->resolve("c1", ""));
    EXPECT_EQ(one.service->knownRevision(), 1);
    EXPECT_EQ(one.preferences->getStringList("param_production_stages"), QStringList{"Kesim"});
}

TEST_F(OrganizationSettingsSyncTest, remoteSyncNeedsTheCloudAndACompany)
{
    // Two halves: a database without a company, then a company without a database. Sync starts in
    // neither.
    Installation &one = device("u1");
    run(one.company->clear());
    run(one.service->startRemoteSync(*one.settings));
    EXPECT_FALSE(one.service->isListening());

    Installation localOnly;
    run(localOnly.company->resolve("c1", ""));
    run(localOnly.service->loadInto(*localOnly.settings));
    EXPECT_EQ(localOnly.service->knownRevision(), 0);
    EXPECT_EQ(localOnly.settings->kdvRate(), 20);
    run(localOnly.service->startRemoteSync(*localOnly.settings));
    EXPECT_FALSE(localOnly.service->isListening());
    // With the cloud on, loading creates a missing document, so its absence shows that the load
    // above stayed local.
    EXPECT_FALSE(valueOf(admin->get(kCompanyOneDocument)).exists) << "nothing touched the cloud";
}
