#pragma once

#include "features/calculator/models/bom_unit_price_parameters.h"
#include "features/settings/models/payment_type_config.h"
#include "features/settings/models/thickness_rules.h"
#include "features/settings/models/volume_pricing_tier.h"
#include "core/utils/app_ui_font_choice.h"
#include "platform/appearance/system_brightness_source.h"

#include <QCoroTask>
#include <QLocale>
#include <QObject>
#include <QProperty>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <vector>

class QJSEngine;
class QQmlEngine;

namespace quorvalin {

class OrganizationSettings;
class OrganizationSettingsPersistenceService;
class PreferenceStore;

// The settings that screens and calculations read, each an observable value. Installation
// settings (language, theme, manager flag, display currency, chrome hiding, typeface) live in
// the preference store under their own keys; the organisation settings are the company's,
// kept in a local copy and the cloud document by OrganizationSettingsPersistenceService. The
// store also follows the device's locale and light or dark preference.
//
// Setters change the observable first, so readers see the new value at once, and persist
// afterwards. QML assigns the installation settings through the properties' WRITE functions.
class AppSettings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QLocale locale READ locale WRITE writeLocale NOTIFY localeChanged BINDABLE bindableLocale)
    Q_PROPERTY(QLocale deviceLocale READ deviceLocale NOTIFY deviceLocaleChanged BINDABLE bindableDeviceLocale)
    Q_PROPERTY(QString deviceLocaleName READ deviceLocaleName NOTIFY deviceLocaleNameChanged BINDABLE bindableDeviceLocaleName)
    Q_PROPERTY(ThemeMode themeMode READ themeMode WRITE writeThemeMode NOTIFY themeModeChanged BINDABLE bindableThemeMode)
    Q_PROPERTY(double fullModuleWidth READ fullModuleWidth NOTIFY fullModuleWidthChanged BINDABLE bindableFullModuleWidth)
    Q_PROPERTY(double fullModuleLength READ fullModuleLength NOTIFY fullModuleLengthChanged BINDABLE bindableFullModuleLength)
    Q_PROPERTY(double halfModuleWidth READ halfModuleWidth NOTIFY halfModuleWidthChanged BINDABLE bindableHalfModuleWidth)
    Q_PROPERTY(double halfModuleLength READ halfModuleLength NOTIFY halfModuleLengthChanged BINDABLE bindableHalfModuleLength)
    Q_PROPERTY(double kdvRate READ kdvRate NOTIFY kdvRateChanged BINDABLE bindableKdvRate)
    Q_PROPERTY(double usdRate READ usdRate NOTIFY usdRateChanged BINDABLE bindableUsdRate)
    Q_PROPERTY(double eurRate READ eurRate NOTIFY eurRateChanged BINDABLE bindableEurRate)
    Q_PROPERTY(double maxDiscountRate READ maxDiscountRate NOTIFY maxDiscountRateChanged BINDABLE bindableMaxDiscountRate)
    Q_PROPERTY(double defaultProfitability READ defaultProfitability NOTIFY defaultProfitabilityChanged BINDABLE bindableDefaultProfitability)
    Q_PROPERTY(BomUnitPriceParameters priceParams READ priceParams NOTIFY priceParamsChanged BINDABLE bindablePriceParams)
    Q_PROPERTY(bool isManager READ isManager NOTIFY isManagerChanged BINDABLE bindableIsManager)
    Q_PROPERTY(bool autoHideChromeOnScroll READ autoHideChromeOnScroll WRITE writeAutoHideChromeOnScroll NOTIFY autoHideChromeOnScrollChanged BINDABLE bindableAutoHideChromeOnScroll)
    Q_PROPERTY(QString displayCurrency READ displayCurrency WRITE writeDisplayCurrency NOTIFY displayCurrencyChanged BINDABLE bindableDisplayCurrency)
    Q_PROPERTY(std::vector<PaymentTypeConfig> paymentTypes READ paymentTypes NOTIFY paymentTypesChanged BINDABLE bindablePaymentTypes)
    Q_PROPERTY(QStringList productionStages READ productionStages NOTIFY productionStagesChanged BINDABLE bindableProductionStages)
    Q_PROPERTY(std::vector<VolumePricingTier> volumePricingTiers READ volumePricingTiers NOTIFY volumePricingTiersChanged BINDABLE bindableVolumePricingTiers)
    Q_PROPERTY(ThicknessRules thicknessRules READ thicknessRules NOTIFY thicknessRulesChanged BINDABLE bindableThicknessRules)
    Q_PROPERTY(bool isDark READ isDark NOTIFY isDarkChanged BINDABLE bindableIsDark)
    Q_PROPERTY(QString numberLangCode READ numberLangCode NOTIFY numberLangCodeChanged BINDABLE bindableNumberLangCode)

public:
    enum class ThemeMode { System = 0, Light = 1, Dark = 2 };
    Q_ENUM(ThemeMode)

    static inline const QString kLocaleKey = QStringLiteral("app_locale");
    static inline const QString kThemeModeKey = QStringLiteral("app_theme_mode");
    static inline const QString kUiFontKey = QStringLiteral("app_ui_font");
    static inline const QString kIsManagerKey = QStringLiteral("param_is_manager");
    static inline const QString kAutoHideChromeKey = QStringLiteral("param_auto_hide_chrome_on_scroll");
    static inline const QString kDisplayCurrencyKey = QStringLiteral("param_display_currency");

    // What the store reads the platform through; empty members take the real ones (the settings
    // portal, the system locale's name, the installation's preferences, the registry's service).
    struct Environment {
        std::unique_ptr<SystemBrightnessSource> brightness;
        // The device locale by name ("en_TR"), as QLocale cannot hold every language and region.
        std::function<QString()> deviceLocaleName;
        PreferenceStore *preferences = nullptr;
        OrganizationSettingsPersistenceService *organizationSettings = nullptr;
    };

    // The named values of saveDimensionAndRateParameters.
    struct DimensionsAndRates {
        double fullModuleWidth;
        double fullModuleLength;
        double halfModuleWidth;
        double halfModuleLength;
        double kdvRate;
        double usdRate;
        double eurRate;
    };

    // No default constructor: QML would make its own store with it instead of calling create().
    explicit AppSettings(Environment environment, QObject *parent = nullptr);
    ~AppSettings() override;

    // The process-wide store; its language is the one texts are looked up in.
    static AppSettings &instance();
    static AppSettings *create(QQmlEngine *, QJSEngine *);
    // Puts another store in place (tests), before any QML engine has taken the old one; nullptr:
    // the next instance() makes a new one.
    static void replaceInstanceForTests(std::unique_ptr<AppSettings> settings);

    static QStringList defaultProductionStages();

    // Reads the installation settings, then the organisation settings from their local copy.
    // Absent or unusable stored values give that key's default alone; none stops the start.
    QCoro::Task<void> loadSettings();

    QLocale locale() const { return m_locale.value(); }
    QString languageCode() const;
    QLocale deviceLocale() const { return m_deviceLocale.value(); }
    QString deviceLocaleName() const { return m_deviceLocaleName.value(); }
    ThemeMode themeMode() const { return m_themeMode.value(); }
    double fullModuleWidth() const { return m_fullModuleWidth.value(); }
    double fullModuleLength() const { return m_fullModuleLength.value(); }
    double halfModuleWidth() const { return m_halfModuleWidth.value(); }
    double halfModuleLength() const { return m_halfModuleLength.value(); }
    double kdvRate() const { return m_kdvRate.value(); }
    double usdRate() const { return m_usdRate.value(); }
    double eurRate() const { return m_eurRate.value(); }
    double maxDiscountRate() const { return m_maxDiscountRate.value(); }
    double defaultProfitability() const { return m_defaultProfitability.value(); }
    BomUnitPriceParameters priceParams() const { return m_priceParams.value(); }
    bool isManager() const { return m_isManager.value(); }
    bool autoHideChromeOnScroll() const { return m_autoHideChromeOnScroll.value(); }
    QString displayCurrency() const { return m_displayCurrency.value(); }
    std::vector<PaymentTypeConfig> paymentTypes() const { return m_paymentTypes.value(); }
    QStringList productionStages() const { return m_productionStages.value(); }
    std::vector<VolumePricingTier> volumePricingTiers() const { return m_volumePricingTiers.value(); }
    ThicknessRules thicknessRules() const { return m_thicknessRules.value(); }
    bool isDark() const { return m_isDark.value(); }
    QString numberLangCode() const { return m_numberLangCode.value(); }

    QBindable<QLocale> bindableLocale() { return &m_locale; }
    QBindable<QLocale> bindableDeviceLocale() { return &m_deviceLocale; }
    QBindable<QString> bindableDeviceLocaleName() { return &m_deviceLocaleName; }
    QBindable<ThemeMode> bindableThemeMode() { return &m_themeMode; }
    QBindable<double> bindableFullModuleWidth() { return &m_fullModuleWidth; }
    QBindable<double> bindableFullModuleLength() { return &m_fullModuleLength; }
    QBindable<double> bindableHalfModuleWidth() { return &m_halfModuleWidth; }
    QBindable<double> bindableHalfModuleLength() { return &m_halfModuleLength; }
    QBindable<double> bindableKdvRate() { return &m_kdvRate; }
    QBindable<double> bindableUsdRate() { return &m_usdRate; }
    QBindable<double> bindableEurRate() { return &m_eurRate; }
    QBindable<double> bindableMaxDiscountRate() { return &m_maxDiscountRate; }
    QBindable<double> bindableDefaultProfitability() { return &m_defaultProfitability; }
    QBindable<BomUnitPriceParameters> bindablePriceParams() { return &m_priceParams; }
    QBindable<bool> bindableIsManager() { return &m_isManager; }
    QBindable<bool> bindableAutoHideChromeOnScroll() { return &m_autoHideChromeOnScroll; }
    QBindable<QString> bindableDisplayCurrency() { return &m_displayCurrency; }
    QBindable<std::vector<PaymentTypeConfig>> bindablePaymentTypes() { return &m_paymentTypes; }
    QBindable<QStringList> bindableProductionStages() { return &m_productionStages; }
    QBindable<std::vector<VolumePricingTier>> bindableVolumePricingTiers() { return &m_volumePricingTiers; }
    QBindable<ThicknessRules> bindableThicknessRules() { return &m_thicknessRules; }
    QBindable<bool> bindableIsDark() { return &m_isDark; }
    QBindable<QString> bindableNumberLangCode() { return &m_numberLangCode; }

    // Installation setters.
    QCoro::Task<void> setLocale(QLocale locale);
    QCoro::Task<void> setThemeMode(ThemeMode mode);
    QCoro::Task<void> setIsManager(bool value);
    // "TL", "USD" or "EUR"; anything else is an ArgumentError.
    QCoro::Task<void> setDisplayCurrency(QString currency);
    QCoro::Task<void> setAutoHideChromeOnScroll(bool value);
    QCoro::Task<void> setFontChoice(AppUiFontChoice choice);

    // Organisation setters: true once the company's cloud document holds the change (or the
    // cloud is off). False when the company did not take it (refused, blocked, no company): the
    // store and its local copy have then gone back to the company's document, or to the values
    // held before the change when the document cannot be read.
    QCoro::Task<bool> setPaymentTypes(std::vector<PaymentTypeConfig> types);
    QCoro::Task<bool> setPriceParams(BomUnitPriceParameters params);
    QCoro::Task<bool> setProductionStages(QStringList stages);
    // Sorted by minimum volume with unique identifiers; the two legacy percentages follow the
    // highest tier.
    QCoro::Task<bool> setVolumePricingTiers(std::vector<VolumePricingTier> tiers);
    QCoro::Task<bool> setThicknessRulesAndPriceParams(BomUnitPriceParameters params, ThicknessRules rules);
    // The rates are rounded to 2 decimals; a rate that is not a finite number above 0 is an
    // ArgumentError and nothing changes.
    QCoro::Task<bool> saveDimensionAndRateParameters(DimensionsAndRates values);

    // The exchange-rate refresh sets the rates and then saves, or writes the local copy only, by
    // itself. Rounded to 2 decimals; an ArgumentError for an unusable rate, nothing changed.
    void setExchangeRates(double usdRate, double eurRate);
    // defaultProfitability and maxDiscountRate take the highest tier's margin and maximum
    // discount (clamped to 0..100); without tiers they keep their values.
    void syncLegacyPricingRatesFromTiers();

    // Whether a rate can convert money: a finite number above 0.
    static bool isUsableRate(double rate);

Q_SIGNALS:
    void localeChanged();
    void deviceLocaleChanged();
    void deviceLocaleNameChanged();
    void themeModeChanged();
    void fullModuleWidthChanged();
    void fullModuleLengthChanged();
    void halfModuleWidthChanged();
    void halfModuleLengthChanged();
    void kdvRateChanged();
    void usdRateChanged();
    void eurRateChanged();
    void maxDiscountRateChanged();
    void defaultProfitabilityChanged();
    void priceParamsChanged();
    void isManagerChanged();
    void autoHideChromeOnScrollChanged();
    void displayCurrencyChanged();
    void paymentTypesChanged();
    void productionStagesChanged();
    void volumePricingTiersChanged();
    void thicknessRulesChanged();
    void systemBrightnessChanged();
    void isDarkChanged();
    void numberLangCodeChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PreferenceStore &preferences() const;
    OrganizationSettingsPersistenceService &organizationSettings() const;
    // Saves the store; when only the local copy took it, goes back to the company's values
    // (`before` when they cannot be read).
    QCoro::Task<bool> saveOrganizationSettings(OrganizationSettings before);
    OrganizationSettings organizationSettingsBeforeChange() const;
    void driveTranslationLanguage();
    // Sets the locale; the language texts are looked up in changes first, so that bindings that
    // translate and run on the change already read the new language.
    void assignLocale(const QLocale &locale);
    void writeLocale(const QLocale &locale);
    void writeThemeMode(ThemeMode mode);
    void writeAutoHideChromeOnScroll(bool value);
    void writeDisplayCurrency(const QString &currency);

    std::unique_ptr<SystemBrightnessSource> m_brightness;
    std::function<QString()> m_readDeviceLocaleName;
    PreferenceStore *m_preferences;
    OrganizationSettingsPersistenceService *m_organizationSettings;
    bool m_drivesTranslationLanguage = false;

    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AppSettings, QLocale, m_locale, QLocale(QLocale::English), &AppSettings::localeChanged)
    Q_OBJECT_BINDABLE_PROPERTY(AppSettings, QString, m_deviceLocaleName, &AppSettings::deviceLocaleNameChanged)
    Q_OBJECT_BINDABLE_PROPERTY(AppSettings, QLocale, m_deviceLocale, &AppSettings::deviceLocaleChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AppSettings, ThemeMode, m_themeMode, ThemeMode::System, &AppSettings::themeModeChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AppSettings, double, m_fullModuleWidth, 1080, &AppSettings::fullModuleWidthChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AppSettings, double, m_fullModuleLength, 1080, &AppSettings::fullModuleLengthChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AppSettings, double, m_halfModuleWidth, 540, &AppSettings::halfModuleWidthChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AppSettings, double, m_halfModuleLength, 1080, &AppSettings::halfModuleLengthChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AppSettings, double, m_kdvRate, 20, &AppSettings::kdvRateChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AppSettings, double, m_usdRate, 46, &AppSettings::usdRateChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AppSettings, double, m_eurRate, 53, &AppSettings::eurRateChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AppSettings, double, m_maxDiscountRate, 20, &AppSettings::maxDiscountRateChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AppSettings, double, m_defaultProfitability, 25, &AppSettings::defaultProfitabilityChanged)
    Q_OBJECT_BINDABLE_PROPERTY(AppSettings, BomUnitPriceParameters, m_priceParams, &AppSettings::priceParamsChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AppSettings, bool, m_isManager, false, &AppSettings::isManagerChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AppSettings, bool, m_autoHideChromeOnScroll, true, &AppSettings::autoHideChromeOnScrollChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AppSettings, QString, m_displayCurrency, QStringLiteral("TL"), &AppSettings::displayCurrencyChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AppSettings, std::vector<PaymentTypeConfig>, m_paymentTypes, PaymentTypeConfig::defaults(), &AppSettings::paymentTypesChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AppSettings, QStringList, m_productionStages, defaultProductionStages(), &AppSettings::productionStagesChanged)
    Q_OBJECT_BINDABLE_PROPERTY(AppSettings, std::vector<VolumePricingTier>, m_volumePricingTiers, &AppSettings::volumePricingTiersChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AppSettings, ThicknessRules, m_thicknessRules, ThicknessRules::defaults(), &AppSettings::thicknessRulesChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AppSettings, PlatformBrightness, m_systemBrightness, PlatformBrightness::Light, &AppSettings::systemBrightnessChanged)
    Q_OBJECT_BINDABLE_PROPERTY(AppSettings, bool, m_isDark, &AppSettings::isDarkChanged)
    Q_OBJECT_BINDABLE_PROPERTY(AppSettings, QString, m_numberLangCode, &AppSettings::numberLangCodeChanged)
};

} // namespace quorvalin
