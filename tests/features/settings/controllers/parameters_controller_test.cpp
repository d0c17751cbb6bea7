/*
 * Drives ParametersController against two setups: a lone device whose stores succeed at once, and
 * several devices of one company sharing a cloud with access rules. A controller copies the stored
 * settings into text fields and drafts when it is built, the test edits those, and a save or
 * persist call writes them back to AppSettings. So settings have to be prepared before the
 * controller is made, and stored values are read after the task has run or the event loop has
 * turned. The cloud tests also check what a refused or delayed store leaves in the drafts, in the
 * device's settings and in the company document.
 */
#include "features/settings/controllers/parameters_controller.h"

#include "core/app/cloud_server_side.h"
#include "core/stores/app_settings_test_support.h"
#include "core/stores/organization_settings_not_saved_exception.h"
#include "features/calculator/models/bom_unit_price_parameters.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/embedded/cloud_fault_injector.h"
#include "platform/cloud/embedded/listener_hub.h"
#include "support/coroutines.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// Margin and discount default to 20 and 10, so a test that is about bounds names just the id and
// the minimum volume.
VolumePricingTier parametersTier(const char *id, double min, double margin = 20, double discount = 10)
{
    return VolumePricingTier(QString::fromLatin1(id), min, margin, discount);
}

// Reduces a tier list to its lower bounds in list order, so one comparison checks count, order and
// bounds together, for example {0, 5, 10}.
std::vector<double> parametersTierMinimums(const std::vector<VolumePricingTier> &tiers)
{
    std::vector<double> minimums;
    for (const VolumePricingTier &tier : tiers)
        minimums.push_back(tier.minVolumeM3());
    return minimums;
}

// One device with the cloud off: every store succeeds at once.
class ParametersControllerTest : public VirtualTimeTest {
protected:
    // The new locale is set before the event goes out, because sendEvent delivers synchronously:
    // whoever handles the change reads the new name, and the texts are already rewritten when this
    // returns.
    void changeDeviceLocale(const QString &name)
    {
        device.deviceLocale = name;
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }
    // Tier edits start their own store and hand back no task to wait for. These passes of the
    // event loop let that store finish before a test reads the settings.
    void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    AppSettings &settings() { return *device.settings; }

    Installation device;
};

} // namespace

TEST_F(ParametersControllerTest, theHubTextsAreTheStoredValuesInTheDeviceNumberLanguage)
{
    struct Case {
        const char *locale;
        const char *width;
        const char *usd;
    };
    // The stored values are 1080, 540, 20 and 46. en_TR expects the Turkish form "1.080" although
    // its language is English, since the region decides the number style.
    const Case cases[] = {{"tr_TR", "1.080", "46,00"}, {"de_DE", "1.080", "46,00"}, {"en_US", "1,080", "46.00"}, {"en_TR", "1.080", "46,00"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale);
        device.deviceLocale = QString::fromLatin1(c.locale);
        // Settings are rebuilt after the locale is set, and the controller is made last, so its
        // opening texts are formatted for the locale of this row.
        device.makeSettings();
        ParametersController controller(settings());
        EXPECT_EQ(controller.fullModuleWidthController()->text(), c.width);
        EXPECT_EQ(controller.fullModuleLengthController()->text(), c.width);
        EXPECT_EQ(controller.halfModuleLengthController()->text(), c.width) << "the half length mirrors the full length";
        EXPECT_EQ(controller.halfModuleWidthController()->text(), "540");
        EXPECT_EQ(controller.kdvRateController()->text(), "20");
        EXPECT_EQ(controller.usdRateController()->text(), c.usd);
        EXPECT_FALSE(controller.canSaveParameters()) << "opening enables nothing";
    }
}

TEST_F(ParametersControllerTest, saveFollowsEveryValidChangeAndNoInvalidOne)
{
    device.deviceLocale = QStringLiteral("tr_TR");
    device.makeSettings();
    struct Case {
        // A pointer to the getter lets each row name the field it types into; the loop calls it on
        // its own controller.
        TextFieldController *(ParametersController::*field)() const;
        const char *text;
        bool canSave;
    };
    // The device is Turkish, so a dot groups thousands and a comma marks decimals: "1.200" reads
    // as 1200, which differs from the stored 1080 and enables the save. Zero is accepted for the
    // VAT rate but not for an exchange rate.
    const Case cases[] = {
        {&ParametersController::fullModuleWidthController, "1.200", true},
        {&ParametersController::fullModuleWidthController, "1.080", false}, // back to the stored value
        {&ParametersController::kdvRateController, "0", true},                // 0 % VAT is a valid value here
        {&ParametersController::usdRateController, "0", false},
        {&ParametersController::usdRateController, "", false},
        {&ParametersController::fullModuleWidthController, "1.08", false},   // a misplaced group in the Turkish style
        {&ParametersController::eurRateController, "53,001", true},           // three decimals differ from 53.00
        {&ParametersController::halfModuleWidthController, "abc", false},
        {&ParametersController::fullModuleLengthController, "NaN", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh controller for each row starts again from the stored values, so an edit from one
        // row cannot enable or block the save in the next.
        ParametersController controller(settings());
        (controller.*c.field)()->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(controller.canSaveParameters(), c.canSave);
    }
}

TEST_F(ParametersControllerTest, aNewFullLengthIsCopiedToTheHalfLengthAndSavedAsBoth)
{
    ParametersController controller(settings());
    QSignalSpy canSave(&controller, &ParametersController::canSaveParametersChanged);
    controller.fullModuleLengthController()->setText(QStringLiteral("1,200"));
    EXPECT_EQ(controller.halfModuleLengthController()->text(), "1,200");
    EXPECT_TRUE(controller.canSaveParameters());
    // The edit changes two fields, the full length and its copy in the half length, yet the save
    // state flips once and must be announced once.
    EXPECT_EQ(canSave.count(), 1);

    // Typing 999 here is meant to have no effect: the save writes the full length of 1200 to both
    // settings. The half width is independent and is stored as typed.
    controller.halfModuleLengthController()->setText(QStringLiteral("999"));
    controller.halfModuleWidthController()->setText(QStringLiteral("600"));
    EXPECT_TRUE(run(controller.saveParameters()));
    EXPECT_EQ(settings().fullModuleLength(), 1200);
    EXPECT_EQ(settings().halfModuleLength(), 1200) << "whatever the half length field showed";
    EXPECT_EQ(settings().halfModuleWidth(), 600);
    EXPECT_EQ(settings().usdRate(), 46);
}

// Covers two kinds of text at a language switch. One that reads as a number is parsed in the old
// style and written again in the new one; one that does not is left alone, so no typing is lost.
TEST_F(ParametersControllerTest, aChangeOfTheNumberLanguageRewritesTheTextsThatStillRead)
{
    device.deviceLocale = QStringLiteral("tr_TR");
    device.makeSettings();
    ParametersController controller(settings());
    controller.kdvRateController()->setText(QStringLiteral("1.08")); // reads in neither style
    // With a decimal comma this reads as 38.5. After the switch the same number appears with two
    // decimals as "38.50", so the rewrite also normalises what was typed.
    controller.usdRateController()->setText(QStringLiteral("38,5"));

    changeDeviceLocale(QStringLiteral("en_US"));
    EXPECT_EQ(controller.fieldNumberLang(), "en");
    EXPECT_EQ(controller.fullModuleWidthController()->text(), "1,080");
    EXPECT_EQ(controller.halfModuleLengthController()->text(), "1,080");
    EXPECT_EQ(controller.usdRateController()->text(), "38.50");
    EXPECT_EQ(controller.kdvRateController()->text(), "1.08") << "a text that did not read stays as typed";
    // 1.08 now reads as 1.08 %: a valid change.
    EXPECT_TRUE(controller.canSaveParameters());

    // en_US to en_TR changes no QLocale language, but the number language follows the region.
    changeDeviceLocale(QStringLiteral("en_TR"));
    // Comparing just the QLocale language would miss this switch, and the fields would keep
    // "1,080", which the Turkish style does not group that way.
    EXPECT_EQ(controller.fieldNumberLang(), "tr");
    EXPECT_EQ(controller.fullModuleWidthController()->text(), "1.080");
}

TEST_F(ParametersControllerTest, aRateSyncDropsTypedRatesAndShowsTheStoredOnes)
{
    ParametersController controller(settings());
    controller.usdRateController()->setText(QStringLiteral("40"));
    EXPECT_TRUE(controller.canSaveParameters());
    // The stored rate has three decimals on purpose: 47.257 is shown rounded as "47.26".
    settings().setExchangeRates(47.257, 51);
    controller.syncExchangeRateFields();
    EXPECT_EQ(controller.usdRateController()->text(), "47.26");
    EXPECT_EQ(controller.eurRateController()->text(), "51.00");
    // The shown 47.26 is not equal to the stored 47.257, but rounding for display must not count
    // as an edit, or the save would be enabled without anyone typing.
    EXPECT_FALSE(controller.canSaveParameters());
}

TEST_F(ParametersControllerTest, theSteelDraftsFollowTheRulesAndASaveWritesOnlyThem)
{
    ParametersController controller(settings());
    // The draft is dereferenced further down, so the test stops here if there is none.
    ASSERT_TRUE(controller.draftSteelParam(ParametersController::kSteelStainlessKey));
    EXPECT_TRUE(controller.allDraftSteelPricesValid());
    QSignalSpy rulesChanged(&controller, &ParametersController::draftThicknessRulesChanged);

    // A roof of 3.5 mm, a thickness no slot has yet: the draft gains it, priced from the nearest.
    const MaterialThicknessProfile chrome = ThicknessRules::defaultChromeProfile().withRoofNormalMm(VolumeAwareThickness::fixed(3.5));
    controller.updateDraftChromeProfile(chrome);
    // One profile update announces itself once, even though it changes the rules and also adds a
    // price to the steel draft.
    EXPECT_EQ(rulesChanged.count(), 1);
    const BomPriceParameter stainless = *controller.draftSteelParam(ParametersController::kSteelStainlessKey);
    EXPECT_TRUE(stainless.valuesByThicknessMm().contains(3.5));
    EXPECT_EQ(settings().thicknessRules(), ThicknessRules::defaults()) << "drafts only";

    // Another price is stored meanwhile; the save keeps it and replaces only the steel.
    const BomPriceParameter labor = settings().priceParams().byKey(QStringLiteral("labor")).copyWith(123.0);
    run(settings().setPriceParams(settings().priceParams().withParameter(labor)));
    // An empty optional means the rules were accepted and stored. A refusal would return a message
    // key instead, as the next test shows.
    EXPECT_EQ(run(controller.persistThicknessRules()), std::nullopt);
    EXPECT_EQ(settings().thicknessRules().chrome(), chrome);
    EXPECT_EQ(settings().priceParams().byKey(QStringLiteral("labor")).value(), 123.0);
    // The price for the new 3.5 mm slot is stored together with the rules, so a thickness the
    // rules name does not end up without a price.
    EXPECT_TRUE(settings().priceParams().byKey(ParametersController::kSteelStainlessKey).valuesByThicknessMm().contains(3.5));
}

TEST_F(ParametersControllerTest, invalidThicknessRulesAreRefusedWithTheirKeyAndStoreNothing)
{
    ParametersController controller(settings());
    // A thickness of 0 is the smallest step outside the valid range. The draft accepts it; the
    // check comes when the rules are persisted, and it answers with a key rather than an
    // exception.
    controller.updateDraftGalvanizedProfile(ThicknessRules::defaultGalvanizedProfile().withTensionThicknessMm(VolumeAwareThickness::fixed(0)));
    EXPECT_EQ(run(controller.persistThicknessRules()), QStringLiteral("thickness_rules_positive_required"));
    EXPECT_EQ(settings().thicknessRules(), ThicknessRules::defaults());
}

TEST_F(ParametersControllerTest, tierEditsKeepTheBaseTierAndTheBounds)
{
    run(settings().setVolumePricingTiers({parametersTier("base", 0, 25, 20), parametersTier("ten", 10, 18, 12)}));
    ParametersController controller(settings());

    // A second tier starting at 0 would compete with the base tier for the same volumes, so the
    // insert is dropped and the bounds stay {0, 10}.
    controller.insertBoundedVolumePricingTier(parametersTier("second-base", 0));
    EXPECT_EQ(parametersTierMinimums(controller.tempVolumePricingTiers()), (std::vector<double>{0, 10})) << "the base tier is unique";

    // The replacement asks for a minimum of 7. The bound is forced back to 0 while the margin of
    // 30 is taken over, so volumes below 7 m³ still have a tier.
    controller.replaceVolumePricingTierById(QStringLiteral("base"), parametersTier("base", 7, 30, 5));
    EXPECT_EQ(controller.tempVolumePricingTiers().front().minVolumeM3(), 0) << "the base tier stays at 0 m³";
    EXPECT_EQ(controller.tempVolumePricingTiers().front().marginPercent(), 30);

    // Three calls that must change nothing: removing the base tier, removing an unknown id and
    // replacing an unknown id. The count stays at 2.
    controller.removeVolumePricingTierById(QStringLiteral("base"));
    controller.removeVolumePricingTierById(QStringLiteral("unknown"));
    controller.replaceVolumePricingTierById(QStringLiteral("unknown"), parametersTier("x", 40));
    EXPECT_EQ(controller.volumePricingTierCount(), 2);

    // The tier from 5 m³ lands between 0 and 10, which is why it is looked up at index 1. The
    // count is asserted first because that index depends on it.
    controller.insertBoundedVolumePricingTier(parametersTier("", 5));
    ASSERT_EQ(controller.volumePricingTierCount(), 3);
    EXPECT_FALSE(controller.tempVolumePricingTiers()[1].id().isEmpty()) << "an empty id gets a new one";
    settle();
    EXPECT_EQ(parametersTierMinimums(settings().volumePricingTiers()), (std::vector<double>{0, 5, 10}));
    // The highest tier is the one from 10 m³ with a margin of 18, so 18 is expected here and not
    // the 30 of the edited base tier.
    EXPECT_EQ(settings().defaultProfitability(), 18) << "the legacy percentages follow the highest tier";
}

TEST_F(ParametersControllerTest, anEleventhTierIsRefusedWithItsKeyAndTheDraftReturnsToTheStoredTiers)
{
    // Fills the list exactly to its limit: t0 at 0 and t1 to t9 at 10 to 90, ten tiers in all.
    std::vector<VolumePricingTier> ten{parametersTier("t0", 0)};
    for (int i = 1; i < 10; ++i)
        ten.push_back(VolumePricingTier(QStringLiteral("t%1").arg(i), i * 10.0, 20, 10));
    run(settings().setVolumePricingTiers(ten));
    ParametersController controller(settings());
    QSignalSpy refused(&controller, &ParametersController::volumePricingTiersRefused);

    // The insert itself returns nothing, so the refusal arrives as a signal carrying the message
    // key. Afterwards the draft is back at ten tiers, or the page would show one that was not
    // stored.
    controller.insertBoundedVolumePricingTier(parametersTier("eleven", 200));
    settle();
    ASSERT_EQ(refused.count(), 1);
    EXPECT_EQ(refused.at(0).at(0).toString(), "volume_pricing_tiers_max_exceeded");
    EXPECT_EQ(settings().volumePricingTiers().size(), 10u);
    EXPECT_EQ(controller.volumePricingTierCount(), 10);
}

TEST_F(ParametersControllerTest, aStoredEmptyTierListTakesItsFirstTierAsTheBaseTier)
{
    run(settings().setVolumePricingTiers({}));
    ParametersController controller(settings());
    ASSERT_EQ(controller.volumePricingTierCount(), 0);
    // With a base tier present, a tier at 0 is rejected as a duplicate. With an empty list the
    // same bound has to be accepted, otherwise no first tier could be added.
    controller.insertBoundedVolumePricingTier(parametersTier("first", 0, 25, 20));
    settle();
    ASSERT_EQ(settings().volumePricingTiers().size(), 1u);
    EXPECT_EQ(settings().volumePricingTiers().front().minVolumeM3(), 0);
}

TEST_F(ParametersControllerTest, paymentTypesAndStagesAreStoredAsTheDraftsStand)
{
    ParametersController controller(settings());
    // The getter returns a reference to the draft, so the edit happens in place. Nothing is stored
    // until the persist call.
    controller.tempPaymentTypes().push_back(PaymentTypeConfig(QStringLiteral("Çek"), -2.5));
    run(controller.persistPaymentTypes());
    EXPECT_EQ(settings().paymentTypes().back(), PaymentTypeConfig(QStringLiteral("Çek"), -2.5));

    controller.tempProductionStages().move(0, 2);
    // A copy taken before the store, so the comparison uses the order as edited, whatever happens
    // to the draft during the save.
    const QStringList moved = controller.tempProductionStages();
    run(controller.persistProductionStages());
    EXPECT_EQ(settings().productionStages(), moved);
}

namespace {

// Two devices of company c1 through the cloud with the application's access rules: u1 is a
// manager, u5 the root by flag, u4 may only create quotes.
class ParametersControllerCloudTest : public CloudDatabaseTest {
protected:
    // The backend is reopened with the access rules before any data goes in, and the users are
    // seeded through admin. Each of u1, u4 and u5 gets one right, so a test outcome can be traced
    // to that right.
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        reopen(cloudServerSide());
        CloudWriteBatch seed;
        seedTwoCompanies(seed);
        seed.set("global_users/u4", {{"companyId", "c1"}, {"email", "d@x.com"}, {"isActive", true}})
            .set("global_users/u5", {{"companyId", "c1"}, {"email", "e@x.com"}, {"isActive", true}})
            .set("companies/c1/users/u1", {{"companyId", "c1"}, {"email", "a@x.com"}, {"isActive", true}, {"isManager", true}})
            .set("companies/c1/users/u4", {{"companyId", "c1"}, {"email", "d@x.com"}, {"isActive", true}, {"createQuotes", true}})
            .set("companies/c1/users/u5", {{"companyId", "c1"}, {"email", "e@x.com"}, {"isActive", true}, {"isRoot", true}});
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    }
    void TearDown() override
    {
        // The installations hold databases connected to the backend of the base class, so they
        // have to go before the base class tears it down.
        devices.clear();
        CloudDatabaseTest::TearDown();
    }

    // Opens a signed-in device in a fixed order: connect, resolve the company, load its settings,
    // then follow remote changes. The returned reference stays valid when more devices are added,
    // because the vector holds pointers and not the installations themselves.
    Installation &device(const QString &uid)
    {
        auto made = std::make_unique<Installation>();
        Installation *installation = made.get();
        installation->database = backend->connect([this, uid] { return signedIn(uid); });
        run(installation->company->resolve("c1", ""));
        run(installation->service->loadInto(*installation->settings));
        run(installation->service->startRemoteSync(*installation->settings));
        devices.push_back(std::move(made));
        return *installation;
    }

    // Reads the document through admin and not through a device, so it shows what the cloud holds
    // independently of any device's local state.
    CloudMap companyDocument()
    {
        return valueOf(admin->get(QStringLiteral("companies/c1/modular_tank/root/organization_settings/global"))).data;
    }

    // Moves a change from one device to another: the first passes finish pending work, the clock
    // step makes the next listener poll due, and the last passes bring its result into the
    // settings.
    void deliver()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        clock->advance(ListenerHub::kPollInterval);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Long enough for every delayed cloud request of the stores under test; the commits
    // themselves finish on the writer thread in real time.
    void advanceThroughDelays()
    {
        // Forty steps of 250 ms give 10 s of virtual time, far beyond the 500 ms delays used
        // below. The 10 ms waits add at least 0.4 s of real time for the writer thread.
        for (int i = 0; i < 40; ++i) {
            clock->advance(std::chrono::milliseconds(250));
            QTest::qWait(10);
        }
    }

    // Runs the task and tells whether it failed because the company did not store the change.
    template <typename T> static bool refusedAsNotSaved(QCoro::Task<T> task)
    {
        // Catches this one exception type. Any other exception leaves the function and fails the
        // test, and a task that completes counts as not refused.
        try {
            run(std::move(task));
        } catch (const OrganizationSettingsNotSavedException &) {
            return true;
        }
        return false;
    }

    // Owns the devices behind the references that device() hands out, until TearDown clears them.
    std::vector<std::unique_ptr<Installation>> devices;
};

} // namespace

TEST_F(ParametersControllerCloudTest, aMemberWithoutTheManagerRightStoresNothingAndSeesNoSuccess)
{
    Installation &member = device("u4");
    Installation &manager = device("u1");
    // Lets the traffic from opening both devices settle, so the snapshot below is not disturbed by
    // it.
    deliver();
    const CloudMap before = companyDocument();

    ParametersController hub(*member.settings);
    hub.kdvRateController()->setText(QStringLiteral("10"));
    EXPECT_TRUE(refusedAsNotSaved(hub.saveParameters()));
    EXPECT_EQ(member.settings->kdvRate(), 20) << "the device shows the company's VAT again";

    // Each part uses its own controller, so a draft left over from one refusal cannot influence
    // the next.
    ParametersController thickness(*member.settings);
    thickness.updateDraftChromeProfile(ThicknessRules::defaultChromeProfile().withRoofNormalMm(VolumeAwareThickness::fixed(3)));
    EXPECT_TRUE(refusedAsNotSaved(thickness.persistThicknessRules()));
    EXPECT_EQ(member.settings->thicknessRules(), ThicknessRules::defaults());

    ParametersController tiers(*member.settings);
    tiers.insertBoundedVolumePricingTier(parametersTier("big", 50, 10, 5));
    // The insert has already started a store, but gives no task to observe. This explicit call
    // provides one, so the refusal can be caught.
    EXPECT_TRUE(refusedAsNotSaved(tiers.persistVolumePricingTiers()));
    EXPECT_EQ(parametersTierMinimums(member.settings->volumePricingTiers()), (std::vector<double>{0}))
        << "the configurator prices with the stored tiers";
    EXPECT_EQ(parametersTierMinimums(tiers.tempVolumePricingTiers()), (std::vector<double>{0}));

    ParametersController stages(*member.settings);
    stages.tempProductionStages().append(QStringLiteral("Paketleme"));
    EXPECT_TRUE(refusedAsNotSaved(stages.persistProductionStages()));
    EXPECT_EQ(stages.tempProductionStages(), member.settings->productionStages()) << "a retry must not add it twice";

    // The whole document is compared, including its revision, so a write that left the values
    // alone would show up too.
    EXPECT_EQ(companyDocument(), before);
    deliver();
    EXPECT_EQ(manager.settings->kdvRate(), 20);
}

TEST_F(ParametersControllerCloudTest, managerAndRootStoreAndTheOtherDeviceFollows)
{
    Installation &manager = device("u1");
    Installation &root = device("u5");
    deliver();

    ParametersController fromManager(*manager.settings);
    // The payment type travels from manager to root, and the stages below travel the other way, so
    // both rights are tested for writing and both devices for following.
    fromManager.tempPaymentTypes().push_back(PaymentTypeConfig(QStringLiteral("Havale"), 1));
    run(fromManager.persistPaymentTypes());
    deliver();
    EXPECT_EQ(root.settings->paymentTypes().size(), manager.settings->paymentTypes().size());

    ParametersController fromRoot(*root.settings);
    fromRoot.tempProductionStages() = {QStringLiteral("Kesim"), QStringLiteral("Kaynak")};
    run(fromRoot.persistProductionStages());
    deliver();
    EXPECT_EQ(manager.settings->productionStages(), (QStringList{"Kesim", "Kaynak"}));
}

TEST_F(ParametersControllerCloudTest, quickMovesEndInOneMoreStoreOfTheFinalOrder)
{
    Installation &manager = device("u1");
    ParametersController controller(*manager.settings);
    // This reference stays tied to the controller's draft, so the moves below are edits that the
    // persist calls see.
    QStringList &stages = controller.tempProductionStages();
    const QString documentPath = QStringLiteral("companies/c1/modular_tank/root/organization_settings/global");
    const qint64 revisionBefore = manager.service->knownRevision();
    // Slows requests to this document so that the first store is still under way when the later
    // moves are made.
    backend->faults().delayNext(documentPath, std::chrono::milliseconds(500), 10);

    // Three moves while the first store waits on the cloud.
    std::vector<QCoro::Task<void>> stores;
    // Each move puts the first stage last. A QCoro task starts running when it is called, so the
    // first store is already waiting on the cloud while the loop goes on.
    for (int move = 0; move < 3; ++move) {
        stages.move(0, int(stages.size()) - 1);
        stores.push_back(controller.persistProductionStages());
    }
    const QStringList finalOrder = stages;
    advanceThroughDelays();
    // Every caller's task must finish, including those whose move was covered by a shared store.
    for (QCoro::Task<void> &store : stores)
        run(std::move(store));
    // Three persist calls raise the revision by 2, not 3: moves made during the first store are
    // gathered into a single follow-up that carries the last order.
    EXPECT_EQ(manager.service->knownRevision(), revisionBefore + 2) << "the first store and one more";
    EXPECT_EQ(manager.settings->productionStages(), finalOrder);
    backend->faults().clear();
    EXPECT_EQ(companyDocument().value("settingsRevision").toInteger(), revisionBefore + 2);
}

TEST_F(ParametersControllerCloudTest, aTierStoreThatEndsAfterAnotherEditLeavesTheDraftAsEdited)
{
    Installation &manager = device("u1");
    ParametersController controller(*manager.settings);
    const QString documentPath = QStringLiteral("companies/c1/modular_tank/root/organization_settings/global");
    backend->faults().delayNext(documentPath, std::chrono::milliseconds(500), 10);

    // The first insert's store is still delayed when the second one edits the draft. If its end
    // reset the draft to what it had stored, {0, 20}, the tier from 40 m³ would be lost.
    controller.insertBoundedVolumePricingTier(parametersTier("twenty", 20));
    controller.insertBoundedVolumePricingTier(parametersTier("forty", 40));
    advanceThroughDelays();
    EXPECT_EQ(parametersTierMinimums(controller.tempVolumePricingTiers()), (std::vector<double>{0, 20, 40}));
    EXPECT_EQ(parametersTierMinimums(manager.settings->volumePricingTiers()), (std::vector<double>{0, 20, 40}));
}
