/*
 * Drives the state object behind the parameters page without showing a page: drafts are typed into
 * the text controllers of its ParametersController, and the outcome is read from the page state,
 * the settings store and a record of effects. The fixture wires the page state to one
 * Installation's settings, to a template controller on a fake service and to a rate controller
 * that is permanently offline. Messages and page exits land in the record instead of being carried
 * out. A save or refresh is a coroutine, which test::run takes to its result.
 */
#include "features/settings/pages/parameters_page/parameters_page_state.h"

#include "core/stores/app_settings.h"
#include "core/stores/app_settings_test_support.h"
#include "core/utils/label_translation.h"
#include "features/exchange_rates/controllers/exchange_rate_controller.h"
#include "features/settings/controllers/settings_effects_recorder.h"
#include "support/configurator_template_fakes.h"
#include "support/coroutines.h"

#include <gtest/gtest.h>

#include <memory>

namespace quorvalin {
namespace {

// The page state receives plain pointers to the settings, the rate controller and the template
// controller, so it has to go before them. It is declared last, since members are destroyed in
// reverse order, and TearDown also drops it before the base fixture is taken down.
class ParametersPageStateTest : public test::VirtualTimeTest {
protected:
    void SetUp() override
    {
        test::VirtualTimeTest::SetUp();
        ConfiguratorTemplateController::Dependencies templates;
        templates.service = m_templateService;
        templates.companyId = [] { return std::optional<QString>(QStringLiteral("c1")); };
        templates.currentUser = [] { return std::optional<AppUser>(); };
        templates.cloudAvailable = [] { return true; };
        m_templates = std::make_unique<ConfiguratorTemplateController>(templates);

        ExchangeRateController::Dependencies rates;
        rates.settings = m_installation.settings.get();
        rates.preferences = m_installation.preferences.get();
        rates.companyContext = m_installation.company.get();
        rates.organizationSettings = m_installation.service.get();
        // Reporting no connection sends refreshRates down its failure path; the refresh test below
        // depends on it.
        rates.isConnected = []() -> QCoro::Task<bool> { co_return false; };
        m_rates = std::make_unique<ExchangeRateController>(rates);

        ParametersPageState::Dependencies dependencies;
        dependencies.settings = m_installation.settings.get();
        dependencies.rates = m_rates.get();
        dependencies.templates = m_templates.get();
        dependencies.effects = test::recordingSettingsEffects(m_record);
        m_state = std::make_unique<ParametersPageState>(dependencies);
    }
    void TearDown() override
    {
        m_state.reset();
        test::VirtualTimeTest::TearDown();
    }

    AppSettings &settings() { return *m_installation.settings; }
    ParametersController &controller() { return *m_state->controller(); }

    test::Installation m_installation;
    std::shared_ptr<test::FakeConfiguratorTemplateService> m_templateService = std::make_shared<test::FakeConfiguratorTemplateService>();
    std::unique_ptr<ConfiguratorTemplateController> m_templates;
    std::unique_ptr<ExchangeRateController> m_rates;
    std::shared_ptr<test::SettingsEffectsRecord> m_record = std::make_shared<test::SettingsEffectsRecord>();
    std::unique_ptr<ParametersPageState> m_state;
};

TEST_F(ParametersPageStateTest, OnlyValidEditsCountAsUnsaved)
{
    EXPECT_FALSE(m_state->hasUnsavedChanges());
    controller().fullModuleWidthController()->setText(QStringLiteral("1200"));
    EXPECT_TRUE(m_state->canSave());
    EXPECT_TRUE(m_state->hasUnsavedChanges());
    // An empty field also differs from the stored width, yet it does not count as unsaved: a draft
    // must be valid as well as different.
    controller().fullModuleWidthController()->setText(QString());
    EXPECT_FALSE(m_state->hasUnsavedChanges());
}

// A VAT rate of 0 enables Save, and the form's check then refuses it: nothing is stored.
TEST_F(ParametersPageStateTest, AVatRateOfZeroIsRefusedByTheForm)
{
    const double stored = settings().kdvRate();
    controller().kdvRateController()->setText(QStringLiteral("0"));
    ASSERT_TRUE(m_state->canSave());
    // Two separate gates: canSave already lets the 0 through, while isFormValid rejects it, so
    // savePage has to run the form check itself.
    EXPECT_FALSE(m_state->isFormValid());
    // The validator answers with a label key, not a translated text, and with null when the input
    // is accepted. Blanks count as a missing value, not as a bad number.
    EXPECT_EQ(m_state->numericValidator(QStringLiteral("0")).toString(), QStringLiteral("please_enter_valid_number"));
    EXPECT_EQ(m_state->numericValidator(QStringLiteral("  ")).toString(), QStringLiteral("required_field"));
    EXPECT_TRUE(m_state->numericValidator(QStringLiteral("12")).isNull());
    int failedChecks = 0;
    QObject::connect(m_state.get(), &SettingsDocumentPageController::validationFailed, [&failedChecks] { ++failedChecks; });
    EXPECT_FALSE(test::run(m_state->savePage()));
    EXPECT_EQ(failedChecks, 1);
    EXPECT_EQ(settings().kdvRate(), stored);
}

TEST_F(ParametersPageStateTest, ASaveStoresShowsTheMessageAndLeaves)
{
    controller().fullModuleWidthController()->setText(QStringLiteral("1200"));
    EXPECT_TRUE(test::run(m_state->savePage()));
    EXPECT_EQ(settings().fullModuleWidth(), 1200);
    // Asserted rather than expected, because front() on an empty vector is undefined behaviour.
    ASSERT_EQ(m_record->snackBars.size(), 1u);
    EXPECT_EQ(m_record->snackBars.front().text, LabelTranslation::translate(QStringLiteral("parameters_saved")));
    EXPECT_EQ(m_record->leaves.size(), 1u);
    EXPECT_FALSE(m_state->isSaving());
}

TEST_F(ParametersPageStateTest, ARefreshWithoutInternetShowsTheStoredRatesAndTheAlert)
{
    const QString stored = controller().usdRateController()->text();
    // The draft of 99 makes the result visible: a failed refresh still puts the stored rate back
    // into the field, so the typed value is lost.
    controller().usdRateController()->setText(QStringLiteral("99"));
    EXPECT_FALSE(test::run(m_state->refreshRates()));
    EXPECT_EQ(controller().usdRateController()->text(), stored);
    ASSERT_EQ(m_record->snackBars.size(), 1u);
    EXPECT_EQ(m_record->snackBars.front().text, LabelTranslation::translate(QStringLiteral("exchange_rates_fetch_failed")));
    EXPECT_EQ(m_record->snackBars.front().type, AppSnackBarType::Alert);
}

// The counts follow what is stored, not the drafts of the open page.
TEST_F(ParametersPageStateTest, CountsFollowTheStoredValues)
{
    const QString thickness = m_state->thicknessInventoryCountLabel();
    ASSERT_FALSE(thickness.isEmpty());
    const BomPriceParameter stainless = *controller().draftSteelParam(ParametersController::kSteelStainlessKey);
    ThicknessKeyedMap<double> more = stainless.valuesByThicknessMm();
    // Adds a price of 10 for 4.0 mm to the draft alone; the label must stay as it was because
    // nothing has been saved.
    more.set(4.0, 10);
    controller().updateDraftSteelPrice(ParametersController::kSteelStainlessKey, stainless.copyWith(std::nullopt, std::nullopt, more));
    EXPECT_EQ(m_state->thicknessInventoryCountLabel(), thickness);

    EXPECT_EQ(m_state->templateCountLabel(), QString());
    int changes = 0;
    QObject::connect(m_state.get(), &ParametersPageState::navValuesChanged, [&changes] { ++changes; });
    ConfiguratorTemplate::Fields fields;
    fields.aFull = 2;
    fields.bFull = 2;
    fields.hFull = 2;
    // The id is computed from the template's own geometry, so a first template is built just to
    // obtain it, and the delivered one carries it.
    fields.id = ConfiguratorTemplate(fields).geometryIdValue();
    // Watching has to start before the delivery, so that the fake service has a listener for the
    // list.
    m_templates->startWatching();
    m_templateService->deliver({ConfiguratorTemplate(fields)});
    EXPECT_GT(changes, 0);
    EXPECT_FALSE(m_state->templateCountLabel().isEmpty());

    // This change goes straight into the settings, past the page's drafts, and the open page's
    // label must show 2 for the two stages.
    ASSERT_TRUE(test::run(settings().setProductionStages({QStringLiteral("Cut"), QStringLiteral("Weld")})));
    EXPECT_EQ(m_state->productionStagesCountLabel(),
              LabelTranslation::translate(QStringLiteral("settings_nav_item_count")).replace(QStringLiteral("{count}"), QStringLiteral("2")));
}

} // namespace
} // namespace quorvalin
