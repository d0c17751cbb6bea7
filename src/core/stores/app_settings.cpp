/*
 * Keeps the settings in observable properties and moves them between memory, the preference store
 * and the organisation persistence service. The constructor binds theme and number language to the
 * device's state, and loadSettings() then replaces the defaults with stored values. Installation
 * setters assign a property and write its key. Organisation setters take a snapshot, assign, save,
 * and hand the snapshot back for restoring when the save falls short. The shared instance also
 * pushes its language into TranslationLanguage.
 */
#include "core/stores/app_settings.h"

#include "core/app/app_repository_registry.h"
#include "core/models/organization_settings.h"
#include "core/services/organization_settings_persistence_service.h"
#include "core/stores/app_settings_initial_locale_resolver.h"
#include "core/stores/app_settings_number_lang_resolver.h"
#include "core/stores/locale_codes.h"
#include "core/utils/app_ui_font_selection.h"
#include "core/utils/exchange_rate_rounding.h"
#include "core/utils/translation_language.h"
#include "core/utils/volume_pricing_tier_list_helper.h"
#include "platform/appearance/portal_system_brightness_source.h"
#include "platform/errors/argument_error.h"
#include "platform/preferences/preference_store.h"

#include <QCoreApplication>
#include <QEvent>
#include <QJSEngine>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace quorvalin {

namespace {

// Owns the shared store. It starts empty, is filled by the first instance() call and can be
// swapped by replaceInstanceForTests().
std::unique_ptr<AppSettings> &sharedSettings()
{
    static std::unique_ptr<AppSettings> settings;
    return settings;
}

// The match is exact and case-sensitive, so "usd" fails. Callers treat a failure differently:
// loadSettings() falls back to TL, setDisplayCurrency() throws and writeDisplayCurrency() ignores
// the value.
bool isDisplayCurrency(const QString &currency)
{
    return currency == QLatin1String("TL") || currency == QLatin1String("USD") || currency == QLatin1String("EUR");
}

// A stored language code Qt does not know would leave the interface without a language.
std::optional<QLocale> storedLanguage(const std::optional<QString> &code)
{
    if (!code || code->trimmed().isEmpty())
        return std::nullopt;
    // QLocale falls back to the C locale for a name it cannot interpret, so C here means an
    // unknown code.
    const QLocale locale(*code);
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return std::nullopt;
    return locale;
}

// Checks the rate after rounding, because a small positive rate can round to nothing: 0.004 at two
// decimals is 0, which cannot convert money. The error still reports the number as it was given.
double roundedUsableRate(const QString &name, double rate)
{
    const double rounded = ExchangeRateRounding::round(rate);
    if (!AppSettings::isUsableRate(rounded))
        throw ArgumentError(name, QStringLiteral("must be a finite number above 0"), QString::number(rate));
    return rounded;
}

} // namespace

AppSettings::AppSettings(Environment environment, QObject *parent)
    : QObject(parent), m_brightness(std::move(environment.brightness)),
      m_readDeviceLocaleName(std::move(environment.deviceLocaleName)), m_preferences(environment.preferences),
      m_organizationSettings(environment.organizationSettings)
{
    // The header only forward-declares OrganizationSettings, so this default cannot stand beside
    // the property there. Bypassing bindings sets the value without a change signal.
    m_volumePricingTiers.setValueBypassingBindings(OrganizationSettings::defaultTiers());
    if (!m_brightness)
        m_brightness = std::make_unique<PortalSystemBrightnessSource>();
    if (!m_readDeviceLocaleName)
        m_readDeviceLocaleName = &LocaleCodes::systemLocaleName;
    // Must come after the fallback above, since calling an empty std::function throws.
    m_deviceLocaleName.setValueBypassingBindings(m_readDeviceLocaleName());
    m_deviceLocale.setBinding([this] { return QLocale(m_deviceLocaleName.value()); });
    m_systemBrightness.setValueBypassingBindings(m_brightness->brightness());
    connect(m_brightness.get(), &SystemBrightnessSource::brightnessChanged, this,
            [this] { m_systemBrightness = m_brightness->brightness(); });
    // Light and Dark return before the brightness is read, so the binding depends on
    // m_systemBrightness only in System mode and a device change then leaves a fixed theme alone.
    m_isDark.setBinding([this] {
        switch (m_themeMode.value()) {
        case ThemeMode::Light: return false;
        case ThemeMode::Dark: return true;
        case ThemeMode::System: break;
        }
        return m_systemBrightness.value() == PlatformBrightness::Dark;
    });
    m_numberLangCode.setBinding(
        [this] { return AppSettingsNumberLangResolver::resolveFromLocaleName(m_deviceLocaleName.value()); });
    // A filter on the application object sees events for its objects, which is how eventFilter()
    // learns of locale changes. Without an application the locale name stays as read above.
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
}

AppSettings::~AppSettings() = default;

// The empty Environment selects the platform's own sources. Nothing is loaded here, so the
// properties hold their defaults until loadSettings() runs.
AppSettings &AppSettings::instance()
{
    std::unique_ptr<AppSettings> &settings = sharedSettings();
    if (!settings) {
        settings = std::make_unique<AppSettings>(Environment{});
        settings->driveTranslationLanguage();
    }
    return *settings;
}

AppSettings *AppSettings::create(QQmlEngine *, QJSEngine *)
{
    AppSettings *settings = &instance();
    // The unique_ptr in sharedSettings() owns the store. Without this call the QML engine would
    // take ownership and delete it a second time.
    QJSEngine::setObjectOwnership(settings, QJSEngine::CppOwnership);
    return settings;
}

void AppSettings::replaceInstanceForTests(std::unique_ptr<AppSettings> settings)
{
    // The assignment destroys the previous store at once, so references obtained earlier from
    // instance() must no longer be used.
    sharedSettings() = std::move(settings);
    TranslationLanguage::set(QString());
    if (sharedSettings())
        sharedSettings()->driveTranslationLanguage();
}

// Pushes the current language once and sets the flag that makes assignLocale() push later ones. A
// store that is merely constructed never gets the flag, so its locale changes leave the
// process-wide language alone.
void AppSettings::driveTranslationLanguage()
{
    TranslationLanguage::set(languageCode());
    m_drivesTranslationLanguage = true;
}

void AppSettings::assignLocale(const QLocale &locale)
{
    if (m_drivesTranslationLanguage)
        TranslationLanguage::set(LocaleCodes::languageOf(locale));
    m_locale = locale;
}

QStringList AppSettings::defaultProductionStages()
{
    return OrganizationSettings::defaultProductionStages();
}

// The finite check is needed for infinity, which would pass the comparison with 0; NaN fails both.
bool AppSettings::isUsableRate(double rate)
{
    return std::isfinite(rate) && rate > 0;
}

QString AppSettings::languageCode() const
{
    return LocaleCodes::languageOf(m_locale.value());
}

// Looked up on each call instead of in the constructor, so the shared store is only asked for when
// needed. An injected store is not owned and must outlive this object.
PreferenceStore &AppSettings::preferences() const
{
    return m_preferences ? *m_preferences : PreferenceStore::instance();
}

OrganizationSettingsPersistenceService &AppSettings::organizationSettings() const
{
    return m_organizationSettings ? *m_organizationSettings : AppRepositoryRegistry::organizationSettings();
}

bool AppSettings::eventFilter(QObject *watched, QEvent *event)
{
    // The change reaches the application and each window; reading the locale again is cheap.
    if (event->type() == QEvent::LocaleChange)
        m_deviceLocaleName = m_readDeviceLocaleName();
    // The base implementation returns false, so the event still reaches its receiver.
    return QObject::eventFilter(watched, event);
}

// Each key falls back by itself. Locale, theme and chrome hiding write their default back to the
// store, while the manager flag, typeface and currency leave the store untouched.
QCoro::Task<void> AppSettings::loadSettings()
{
    PreferenceStore &store = preferences();

    if (const std::optional<QLocale> stored = storedLanguage(store.getString(kLocaleKey))) {
        // Rebuilds the locale from its language code, as setLocale() does, so a loaded and a
        // chosen language give the same value.
        assignLocale(QLocale(LocaleCodes::languageOf(*stored)));
    } else {
        const QString resolved = AppSettingsInitialLocaleResolver::resolveFromLocaleName(m_deviceLocaleName.value());
        assignLocale(QLocale(resolved));
        store.setString(kLocaleKey, resolved);
    }

    const std::optional<qint64> themeIndex = store.getInt(kThemeModeKey);
    // The range is checked before the cast because ThemeMode has only 0, 1 and 2. A stored 7
    // becomes System and is replaced by 0; cast unchecked, it would be a mode matching no case in
    // the isDark binding.
    if (themeIndex && *themeIndex >= 0 && *themeIndex <= 2) {
        m_themeMode = ThemeMode(*themeIndex);
    } else {
        m_themeMode = ThemeMode::System;
        store.setInt(kThemeModeKey, 0);
    }

    m_isManager = store.getBool(kIsManagerKey).value_or(false);

    if (const std::optional<bool> autoHide = store.getBool(kAutoHideChromeKey)) {
        m_autoHideChromeOnScroll = *autoHide;
    } else {
        m_autoHideChromeOnScroll = true;
        store.setBool(kAutoHideChromeKey, true);
    }

    // The typeface is held by AppUiFontSelection, not by a property of this store.
    AppUiFontSelection::instance().setChoice(AppUiFontChoices::fromStorage(store.getString(kUiFontKey)));

    const QString currency = store.getString(kDisplayCurrencyKey).value_or(QString());
    m_displayCurrency = isDisplayCurrency(currency) ? currency : QStringLiteral("TL");

    auto loading = organizationSettings().loadInto(*this, false);
    co_await loading;
}

// The body never suspends, so the value is assigned and stored by the time the call returns, even
// if the task is dropped.
QCoro::Task<void> AppSettings::setLocale(QLocale locale)
{
    const QString code = LocaleCodes::languageOf(locale);
    assignLocale(QLocale(code));
    preferences().setString(kLocaleKey, code);
    co_return;
}

QCoro::Task<void> AppSettings::setThemeMode(ThemeMode mode)
{
    m_themeMode = mode;
    // Stores the enum's number, which loadSettings() checks against 0 to 2, so renumbering
    // ThemeMode would change the meaning of saved values.
    preferences().setInt(kThemeModeKey, qint64(mode));
    co_return;
}

QCoro::Task<void> AppSettings::setIsManager(bool value)
{
    m_isManager = value;
    preferences().setBool(kIsManagerKey, value);
    co_return;
}

QCoro::Task<void> AppSettings::setDisplayCurrency(QString currency)
{
    // Inside a coroutine the exception is kept in the task and reaches the caller only when it is
    // awaited.
    if (!isDisplayCurrency(currency))
        throw ArgumentError(QStringLiteral("currency"), QStringLiteral("must be TL, USD or EUR"), currency);
    m_displayCurrency = currency;
    preferences().setString(kDisplayCurrencyKey, currency);
    co_return;
}

QCoro::Task<void> AppSettings::setAutoHideChromeOnScroll(bool value)
{
    m_autoHideChromeOnScroll = value;
    preferences().setBool(kAutoHideChromeKey, value);
    co_return;
}

QCoro::Task<void> AppSettings::setFontChoice(AppUiFontChoice choice)
{
    AppUiFontSelection::instance().setChoice(choice);
    preferences().setString(kUiFontKey, AppUiFontChoices::name(choice));
    co_return;
}

// The installation setters write into the preference store's memory at once, so a QML
// assignment loses nothing by not awaiting them.
void AppSettings::writeLocale(const QLocale &locale)
{
    setLocale(locale);
}

void AppSettings::writeThemeMode(ThemeMode mode)
{
    setThemeMode(mode);
}

void AppSettings::writeAutoHideChromeOnScroll(bool value)
{
    setAutoHideChromeOnScroll(value);
}

void AppSettings::writeDisplayCurrency(const QString &currency)
{
    // Checked here because the task is not awaited and its error would go unseen; an unknown code
    // leaves the property as it was.
    if (isDisplayCurrency(currency))
        setDisplayCurrency(currency);
}

// Must be called before any property is assigned, otherwise the snapshot would hold the new values
// and restoring it would undo nothing.
OrganizationSettings AppSettings::organizationSettingsBeforeChange() const
{
    return OrganizationSettings::fromAppSettings(*this).withRevision(organizationSettings().knownRevision());
}

QCoro::Task<bool> AppSettings::saveOrganizationSettings(OrganizationSettings before)
{
    // The store can be destroyed while the save is suspended. The guard then turns null and the
    // restore, which needs *this, is skipped; the result is still returned.
    const QPointer<AppSettings> self(this);
    OrganizationSettingsPersistenceService &service = organizationSettings();
    auto saving = service.save(*this);
    const bool reachedCloud = co_await saving;
    if (!reachedCloud && self) {
        auto restoring = service.restoreAfterUnsavedChange(*this, std::move(before));
        co_await restoring;
    }
    co_return reachedCloud;
}

// The pattern of the organisation setters: snapshot, assign, save. After the await only locals are
// touched, so the store may be gone by then.
QCoro::Task<bool> AppSettings::setPaymentTypes(std::vector<PaymentTypeConfig> types)
{
    OrganizationSettings before = organizationSettingsBeforeChange();
    m_paymentTypes = types;
    auto saving = saveOrganizationSettings(std::move(before));
    const bool reachedCloud = co_await saving;
    co_return reachedCloud;
}

QCoro::Task<bool> AppSettings::setPriceParams(BomUnitPriceParameters params)
{
    OrganizationSettings before = organizationSettingsBeforeChange();
    m_priceParams = params;
    auto saving = saveOrganizationSettings(std::move(before));
    const bool reachedCloud = co_await saving;
    co_return reachedCloud;
}

QCoro::Task<bool> AppSettings::setProductionStages(QStringList stages)
{
    OrganizationSettings before = organizationSettingsBeforeChange();
    m_productionStages = stages;
    auto saving = saveOrganizationSettings(std::move(before));
    const bool reachedCloud = co_await saving;
    co_return reachedCloud;
}

QCoro::Task<bool> AppSettings::setVolumePricingTiers(std::vector<VolumePricingTier> tiers)
{
    OrganizationSettings before = organizationSettingsBeforeChange();
    // Works from the inside out: clone the tiers, make their identifiers unique, then sort them.
    m_volumePricingTiers = VolumePricingTierListHelper::normalizeOrder(
        VolumePricingTierListHelper::ensureUniqueIds(VolumePricingTierListHelper::clone(tiers)));
    // Runs before the save so that the two percentages derived from the tiers are already updated
    // when the service reads the store.
    syncLegacyPricingRatesFromTiers();
    auto saving = saveOrganizationSettings(std::move(before));
    const bool reachedCloud = co_await saving;
    co_return reachedCloud;
}

// Both values go into one save with one snapshot, so a change that is not taken is undone for both
// together.
QCoro::Task<bool> AppSettings::setThicknessRulesAndPriceParams(BomUnitPriceParameters params, ThicknessRules rules)
{
    OrganizationSettings before = organizationSettingsBeforeChange();
    m_thicknessRules = rules.clone();
    m_priceParams = params;
    auto saving = saveOrganizationSettings(std::move(before));
    const bool reachedCloud = co_await saving;
    co_return reachedCloud;
}

QCoro::Task<bool> AppSettings::saveDimensionAndRateParameters(DimensionsAndRates values)
{
    OrganizationSettings before = organizationSettingsBeforeChange();
    // Both rates are checked before the first assignment. With a valid usdRate and a eurRate of 0,
    // the second call throws while the dimensions and rates are still the old ones.
    const double usd = roundedUsableRate(QStringLiteral("usdRate"), values.usdRate);
    const double eur = roundedUsableRate(QStringLiteral("eurRate"), values.eurRate);
    m_fullModuleWidth = values.fullModuleWidth;
    m_fullModuleLength = values.fullModuleLength;
    m_halfModuleWidth = values.halfModuleWidth;
    m_halfModuleLength = values.halfModuleLength;
    m_kdvRate = values.kdvRate;
    m_usdRate = usd;
    m_eurRate = eur;
    auto saving = saveOrganizationSettings(std::move(before));
    const bool reachedCloud = co_await saving;
    co_return reachedCloud;
}

// An ordinary function, so an unusable rate throws straight to the caller. It does not save.
void AppSettings::setExchangeRates(double usdRate, double eurRate)
{
    const double usd = roundedUsableRate(QStringLiteral("usdRate"), usdRate);
    const double eur = roundedUsableRate(QStringLiteral("eurRate"), eurRate);
    m_usdRate = usd;
    m_eurRate = eur;
}

void AppSettings::syncLegacyPricingRatesFromTiers()
{
    // Sorts again because the property can also be set without going through
    // setVolumePricingTiers(); back() below must be the highest tier.
    const std::vector<VolumePricingTier> tiers = VolumePricingTierListHelper::normalizeOrder(m_volumePricingTiers.value());
    // back() on an empty vector is undefined behaviour.
    if (tiers.empty())
        return;
    // A margin of 120 becomes 100, and a discount of -5 becomes 0.
    m_defaultProfitability = std::clamp(tiers.back().marginPercent(), 0.0, 100.0);
    m_maxDiscountRate = std::clamp(tiers.back().maxDiscountPercent(), 0.0, 100.0);
}

} // namespace quorvalin
