#include "features/settings/controllers/parameters_controller.h"

#include "core/stores/app_settings.h"
#include "core/stores/app_settings_test_support.h"
#include "features/settings/models/volume_pricing_tier.h"
#include "support/coroutines.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <ostream>

namespace quorvalin {
namespace {

class ParametersHubTextsTest : public test::VirtualTimeTest {
protected:
    AppSettings &settings() { return *m_installation.settings; }

    void useDeviceLocale(const QString &name)
    {
        m_installation.deviceLocale = name;
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }

    test::Installation m_installation;
};

struct HubLanguageCase {
    const char *name;
    const char *locale;
    QString fullWidth;
    QString halfWidth;
    QString usdRate;
};

void PrintTo(const HubLanguageCase &value, std::ostream *out)
{
    *out << value.name;
}

class ParametersHubTextLanguageTest : public ParametersHubTextsTest, public testing::WithParamInterface<HubLanguageCase> {};

// The stored values read in the device's number style: whole millimetres, rates with two decimals.
TEST_P(ParametersHubTextLanguageTest, TextsFollowTheDeviceNumberStyle)
{
    m_installation.deviceLocale = QString::fromLatin1(GetParam().locale);
    m_installation.makeSettings();
    test::run(settings().saveDimensionAndRateParameters({1080, 1080, 540, 540, 20, 46.5, 53}));
    ParametersController controller(settings());
    EXPECT_EQ(controller.fullModuleWidthController()->text(), GetParam().fullWidth);
    EXPECT_EQ(controller.halfModuleWidthController()->text(), GetParam().halfWidth);
    EXPECT_EQ(controller.halfModuleLengthController()->text(), controller.fullModuleLengthController()->text());
    EXPECT_EQ(controller.usdRateController()->text(), GetParam().usdRate);
    // Opening the hub enables nothing.
    EXPECT_FALSE(controller.canSaveParameters());
}

INSTANTIATE_TEST_SUITE_P(Languages, ParametersHubTextLanguageTest,
                         testing::Values(HubLanguageCase{"turkish", "tr_TR", QStringLiteral("1.080"), QStringLiteral("540"), QStringLiteral("46,50")},
                                         HubLanguageCase{"german", "de_DE", QStringLiteral("1.080"), QStringLiteral("540"), QStringLiteral("46,50")},
                                         HubLanguageCase{"english", "en_US", QStringLiteral("1,080"), QStringLiteral("540"), QStringLiteral("46.50")}),
                         [](const testing::TestParamInfo<HubLanguageCase> &info) { return std::string(info.param.name); });

struct HubValidateCase {
    const char *name;
    // Which field gets which text; the others keep the stored values.
    TextFieldController *(ParametersController::*field)() const;
    QString text;
    bool canSave;
};

void PrintTo(const HubValidateCase &value, std::ostream *out)
{
    *out << value.name;
}

class ParametersHubValidateTest : public ParametersHubTextsTest, public testing::WithParamInterface<HubValidateCase> {};

// Save needs every value readable and in range and one of them changed; in the Turkish style "."
// groups thousands, so "1.08" does not read.
TEST_P(ParametersHubValidateTest, SaveNeedsAValidChange)
{
    m_installation.deviceLocale = QStringLiteral("tr_TR");
    m_installation.makeSettings();
    ParametersController controller(settings());
    ((&controller)->*GetParam().field)()->setText(GetParam().text);
    controller.validateInputs();
    EXPECT_EQ(controller.canSaveParameters(), GetParam().canSave);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParametersHubValidateTest,
    testing::Values(HubValidateCase{"newWidth", &ParametersController::fullModuleWidthController, QStringLiteral("1.200"), true},
                    HubValidateCase{"vatZero", &ParametersController::kdvRateController, QStringLiteral("0"), true},
                    HubValidateCase{"vatNegative", &ParametersController::kdvRateController, QStringLiteral("-1"), false},
                    HubValidateCase{"usdZero", &ParametersController::usdRateController, QStringLiteral("0"), false},
                    HubValidateCase{"usdEmpty", &ParametersController::usdRateController, QString(), false},
                    HubValidateCase{"usdEnglishDecimal", &ParametersController::usdRateController, QStringLiteral("1.08"), false},
                    HubValidateCase{"usdTurkishDecimal", &ParametersController::usdRateController, QStringLiteral("1,08"), true},
                    HubValidateCase{"widthZero", &ParametersController::halfModuleWidthController, QStringLiteral("0"), false},
                    HubValidateCase{"sameWidth", &ParametersController::fullModuleWidthController, QStringLiteral("1080"), false}),
    [](const testing::TestParamInfo<HubValidateCase> &info) { return std::string(info.param.name); });

struct HubReformatCase {
    const char *name;
    const char *from;
    const char *to;
    QString typed;
    QString shown;
};

void PrintTo(const HubReformatCase &value, std::ostream *out)
{
    *out << value.name;
}

class ParametersHubReformatTest : public ParametersHubTextsTest, public testing::WithParamInterface<HubReformatCase> {};

// A change of the number language rewrites what reads in the old style and leaves the rest; the
// language comes from the device locale's region as AppSettings derives it, which QLocale alone
// misses for en_TR.
TEST_P(ParametersHubReformatTest, TextsFollowTheNumberLanguage)
{
    m_installation.deviceLocale = QString::fromLatin1(GetParam().from);
    m_installation.makeSettings();
    ParametersController controller(settings());
    const QString before = controller.fieldNumberLang();
    controller.fullModuleWidthController()->setText(GetParam().typed);
    useDeviceLocale(QString::fromLatin1(GetParam().to));
    EXPECT_NE(controller.fieldNumberLang(), before);
    EXPECT_EQ(controller.fieldNumberLang(), settings().numberLangCode());
    EXPECT_EQ(controller.fullModuleWidthController()->text(), GetParam().shown);
    // The half length mirrors the full one in the new style too.
    EXPECT_EQ(controller.halfModuleLengthController()->text(), controller.fullModuleLengthController()->text());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParametersHubReformatTest,
    testing::Values(HubReformatCase{"turkishToEnglish", "tr_TR", "en_US", QStringLiteral("1.234"), QStringLiteral("1,234")},
                    HubReformatCase{"englishToTurkishRegion", "en_US", "en_TR", QStringLiteral("1,234"), QStringLiteral("1.234")},
                    HubReformatCase{"unreadableStays", "en_US", "de_DE", QStringLiteral("12a"), QStringLiteral("12a")}),
    [](const testing::TestParamInfo<HubReformatCase> &info) { return std::string(info.param.name); });

TEST_F(ParametersHubTextsTest, AVatRateOfZeroIsSavedAsTypedWhenTheFormLetsItThrough)
{
    ParametersController controller(settings());
    controller.kdvRateController()->setText(QStringLiteral("0"));
    controller.validateInputs();
    ASSERT_TRUE(controller.canSaveParameters());
    EXPECT_TRUE(test::run(controller.saveParameters()));
    EXPECT_EQ(settings().kdvRate(), 0);
}

TEST_F(ParametersHubTextsTest, TheExchangeRateSyncDropsTypedRates)
{
    ParametersController controller(settings());
    const QString stored = controller.usdRateController()->text();
    controller.usdRateController()->setText(QStringLiteral("99"));
    controller.syncExchangeRateFields();
    EXPECT_EQ(controller.usdRateController()->text(), stored);
}

struct HubTierBoundCase {
    const char *name;
    double minVolume;
    bool inserted;
};

void PrintTo(const HubTierBoundCase &value, std::ostream *out)
{
    *out << value.name;
}

class ParametersHubTierTest : public ParametersHubTextsTest, public testing::WithParamInterface<HubTierBoundCase> {};

// The base tier at 0 m³ is unique: a second one is refused; any other volume is added.
TEST_P(ParametersHubTierTest, InsertKeepsTheBaseTierUnique)
{
    ParametersController controller(settings());
    const size_t before = controller.tempVolumePricingTiers().size();
    controller.insertBoundedVolumePricingTier(VolumePricingTier(QStringLiteral("t-new"), GetParam().minVolume, 20, 5));
    EXPECT_EQ(controller.tempVolumePricingTiers().size(), before + (GetParam().inserted ? 1 : 0));
    // The store the edit started ends before the settings go.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

INSTANTIATE_TEST_SUITE_P(Cases, ParametersHubTierTest,
                         testing::Values(HubTierBoundCase{"baseAgain", 0, false}, HubTierBoundCase{"largeTank", 250, true}),
                         [](const testing::TestParamInfo<HubTierBoundCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace quorvalin
