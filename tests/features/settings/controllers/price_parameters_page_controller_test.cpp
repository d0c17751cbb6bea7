/*
 * Runs the same price editing tests against the raw materials page and the services page, both
 * handled through PriceParametersPageController. A controller keeps a draft of its page's prices;
 * updateParameter changes the draft, and savePage writes it to AppSettings and reports through the
 * effects object. Those effects go into a shared record that the tests read after the save. A
 * separate cloud fixture covers a save that the company refuses.
 */
#include "features/settings/controllers/raw_materials_controller.h"
#include "features/settings/controllers/services_controller.h"

#include "core/app/cloud_server_side.h"
#include "core/stores/app_settings.h"
#include "core/stores/app_settings_test_support.h"
#include "core/stores/organization_settings_not_saved_exception.h"
#include "features/calculator/models/bom_unit_price_parameters.h"
#include "features/settings/controllers/settings_effects_recorder.h"
#include "platform/cloud/cloud_test_support.h"
#include "support/coded_outcome.h"
#include "support/coroutines.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace quorvalin {
namespace {

// Lists the keys in the order the page shows them, so the tests can check order as well as
// content.
QStringList priceKeysOf(const PriceParametersPageController &controller)
{
    QStringList keys;
    for (const BomPriceParameter &parameter : controller.parameters())
        keys.append(parameter.key());
    return keys;
}

class PriceParametersPageControllerTest : public test::VirtualTimeTest {
protected:
    AppSettings &settings() { return *m_installation.settings; }

    // Returns either page through the common base type, which lets one test body serve both. The
    // effects write into m_record, so a test can count messages, leaves and failures.
    std::unique_ptr<PriceParametersPageController> make(bool services)
    {
        if (services)
            return std::make_unique<ServicesController>(settings(), test::recordingSettingsEffects(m_record));
        return std::make_unique<RawMaterialsController>(settings(), test::recordingSettingsEffects(m_record));
    }

    test::Installation m_installation;
    // Shared with the effects given to the controller, so the test and the page look at the same
    // record.
    std::shared_ptr<test::SettingsEffectsRecord> m_record = std::make_shared<test::SettingsEffectsRecord>();
};

TEST_F(PriceParametersPageControllerTest, EachPageShowsItsOwnKeysInItsOrder)
{
    EXPECT_EQ(priceKeysOf(*make(true)),
              (QStringList{QStringLiteral("labor"), QStringLiteral("electricity"), QStringLiteral("transport"),
                           QStringLiteral("transport_base"), QStringLiteral("montage"), QStringLiteral("montage_bonus")}));
    const QStringList raw = priceKeysOf(*make(false));
    EXPECT_EQ(raw.size(), 15);
    EXPECT_EQ(raw.first(), QStringLiteral("bolt_stainless"));
    EXPECT_EQ(raw.last(), QStringLiteral("welding_wire"));
    // Steel prices belong to neither page here; they are drafted together with the thickness rules
    // in ParametersController.
    EXPECT_FALSE(raw.contains(QStringLiteral("steel_stainless")));
    EXPECT_FALSE(raw.contains(QStringLiteral("labor")));
}

struct PriceEditCase {
    const char *name;
    bool services;
    // The page's own key, then a key of another page.
    const char *ownKey;
    // Used to prove that a page ignores keys it does not show and leaves their stored prices
    // alone.
    const char *otherKey;
};

// GoogleTest finds this function by argument lookup and prints the case name in its output in
// place of the raw bytes of the struct.
void PrintTo(const PriceEditCase &value, std::ostream *out)
{
    *out << value.name;
}

class PriceParametersPageEditTest : public PriceParametersPageControllerTest, public testing::WithParamInterface<PriceEditCase> {};

TEST_P(PriceParametersPageEditTest, SaveNeedsAValidChange)
{
    const auto controller = make(GetParam().services);
    const QString key = QString::fromLatin1(GetParam().ownKey);
    const BomPriceParameter stored = settings().priceParams().byKey(key);
    EXPECT_FALSE(controller->canSavePrices());

    // The last argument says whether the row's input is valid. The page relies on that flag in
    // addition to the number itself.
    controller->updateParameter(key, stored.value() + 1, stored.currency(), true);
    EXPECT_TRUE(controller->canSavePrices());
    EXPECT_TRUE(controller->hasUnsavedPrices());

    // Back to the stored number: no change.
    controller->updateParameter(key, stored.value(), stored.currency(), true);
    EXPECT_FALSE(controller->hasChanges());

    // A currency alone is a change.
    const PriceCurrency other = stored.currency() == PriceCurrency::Usd ? PriceCurrency::Eur : PriceCurrency::Usd;
    controller->updateParameter(key, stored.value(), other, true);
    EXPECT_TRUE(controller->canSavePrices());

    // A key of another page changes nothing here.
    const QString otherKey = QString::fromLatin1(GetParam().otherKey);
    // The foreign key is sent as invalid on purpose. If the page recorded it, isValid() would turn
    // false and a row the user cannot see would block the save.
    controller->updateParameter(otherKey, 1, PriceCurrency::Tl, false);
    EXPECT_TRUE(controller->isValid());
    for (const QString &steel : {QStringLiteral("steel_stainless"), QStringLiteral("steel_galvanized")})
        controller->updateParameter(steel, 1, PriceCurrency::Tl, false);
    EXPECT_TRUE(controller->isValid());
}

TEST_P(PriceParametersPageEditTest, AnInvalidRowBlocksSaveAndTheLeaveQuestion)
{
    const auto controller = make(GetParam().services);
    const QStringList keys = priceKeysOf(*controller);
    const BomPriceParameter first = settings().priceParams().byKey(keys.at(0));
    const BomPriceParameter second = settings().priceParams().byKey(keys.at(1));
    // One good edit and one bad one are combined, so there are real changes while the page as a
    // whole is invalid. Both the save and the question about unsaved prices then stay off.
    controller->updateParameter(keys.at(0), first.value() + 5, first.currency(), true);
    controller->updateParameter(keys.at(1), -5, second.currency(), false);
    EXPECT_TRUE(controller->hasChanges());
    EXPECT_FALSE(controller->canSavePrices());
    EXPECT_FALSE(controller->hasUnsavedPrices());
    // The save refuses too, with the form's feedback.
    int failedChecks = 0;
    QObject::connect(controller.get(), &SettingsDocumentPageController::validationFailed, [&failedChecks] { ++failedChecks; });
    EXPECT_FALSE(test::run(controller->savePage()));
    EXPECT_EQ(failedChecks, 1);
    // The valid edit of the first row is not stored either: one bad row holds back the whole page.
    EXPECT_EQ(settings().priceParams().byKey(keys.at(0)).value(), first.value());
}

// Only the page's keys are written; everything else stays as stored at the moment of the save,
// also what changed after the page opened.
TEST_P(PriceParametersPageEditTest, SaveWritesOnlyThePagesKeys)
{
    const auto controller = make(GetParam().services);
    const QString key = QString::fromLatin1(GetParam().ownKey);
    const QString otherKey = QString::fromLatin1(GetParam().otherKey);
    // The draft is made before the other key changes below. The order matters, because it shows
    // that the save does not write back a full set of prices read when the page opened.
    controller->updateParameter(key, 777, PriceCurrency::Eur, true);

    const BomPriceParameter later = settings().priceParams().byKey(otherKey).copyWith(4242.0);
    // The other page's price becomes 4242 while this page is open. If the save used older values,
    // the check on that key below would fail.
    ASSERT_TRUE(test::run(settings().setPriceParams(settings().priceParams().withParameter(later))));

    EXPECT_TRUE(test::run(controller->savePage()));
    EXPECT_EQ(settings().priceParams().byKey(key).value(), 777);
    EXPECT_EQ(settings().priceParams().byKey(key).currency(), PriceCurrency::Eur);
    EXPECT_EQ(settings().priceParams().byKey(otherKey).value(), 4242);
    // A successful save gives one message, one leave and no failure. The draft then matches the
    // stored prices, so there are no changes left.
    ASSERT_EQ(m_record->snackBars.size(), 1u);
    EXPECT_EQ(m_record->leaves.size(), 1u);
    EXPECT_TRUE(m_record->failures.empty());
    EXPECT_FALSE(controller->hasChanges());
}

// Each page's foreign key is taken from the other page: labor is a service, silicone a raw
// material. The lambda turns the case name into the test name suffix, which GoogleTest limits to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pages, PriceParametersPageEditTest,
                         testing::Values(PriceEditCase{"rawMaterials", false, "epdm", "labor"},
                                         PriceEditCase{"services", true, "transport", "silicone"}),
                         [](const testing::TestParamInfo<PriceEditCase> &info) { return std::string(info.param.name); });

// A member of company c1 who may only create quotes: the company does not store the prices.
class PriceParametersPageCloudTest : public test::CloudDatabaseTest {
protected:
    // The rules are in place before the member is seeded, and the device signs in after that. It
    // loads the settings once and does not start the remote sync, since no second device is
    // involved.
    void SetUp() override
    {
        test::CloudDatabaseTest::SetUp();
        reopen(cloudServerSide());
        CloudWriteBatch seed;
        seedTwoCompanies(seed);
        seed.set("global_users/u4", {{"companyId", "c1"}, {"email", "d@x.com"}, {"isActive", true}})
            .set("companies/c1/users/u4", {{"companyId", "c1"}, {"email", "d@x.com"}, {"isActive", true}, {"createQuotes", true}});
        ASSERT_EQ(test::codeOf(admin->commit(seed)), QString());
        m_device = std::make_unique<test::Installation>();
        m_device->database = backend->connect([this] { return signedIn(QStringLiteral("u4")); });
        test::run(m_device->company->resolve("c1", ""));
        test::run(m_device->service->loadInto(*m_device->settings));
    }
    void TearDown() override
    {
        // The device goes first, because its database is connected to the backend that the base
        // class takes down.
        m_device.reset();
        test::CloudDatabaseTest::TearDown();
    }

    std::unique_ptr<test::Installation> m_device;
    std::shared_ptr<test::SettingsEffectsRecord> m_record = std::make_shared<test::SettingsEffectsRecord>();
};

// Tries the same draft through both entry points: save() lets the exception out, while savePage()
// turns it into a recorded failure and returns false.
TEST_F(PriceParametersPageCloudTest, ARefusedStoreIsAFailedSave)
{
    const double stored = m_device->settings->priceParams().byKey(QStringLiteral("labor")).value();
    ServicesController controller(*m_device->settings, test::recordingSettingsEffects(m_record));
    controller.updateParameter(QStringLiteral("labor"), stored + 100, PriceCurrency::Tl, true);
    EXPECT_THROW(test::run(controller.save()), OrganizationSettingsNotSavedException);
    // The settings show the company's price again after the refusal. The draft keeps the raised
    // one, so the second attempt below still has something to save.
    EXPECT_EQ(m_device->settings->priceParams().byKey(QStringLiteral("labor")).value(), stored);

    // Through the page's save: the error handler gets it; no message, no leave, not busy.
    EXPECT_FALSE(test::run(controller.savePage()));
    ASSERT_EQ(m_record->failures.size(), 1u);
    EXPECT_TRUE(m_record->snackBars.empty());
    EXPECT_TRUE(m_record->leaves.empty());
    // The busy state has to end on failure too, otherwise the page could not be saved again.
    EXPECT_FALSE(controller.isSaving());
    EXPECT_TRUE(controller.canSavePrices()) << "the draft stays for another try";
}

} // namespace
} // namespace quorvalin
