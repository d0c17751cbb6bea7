#include "features/settings/controllers/parameters_controller.h"

#include "core/stores/app_settings.h"
#include "core/stores/organization_settings_not_saved_exception.h"
#include "core/utils/detached_task.h"
#include "core/utils/locale_number_helper.h"
#include "core/utils/volume_pricing_tier_list_helper.h"
#include "features/calculator/models/bom_unit_price_parameters.h"
#include "features/settings/controllers/volume_pricing_tier_list_model.h"
#include "features/settings/utils/serial_store_queue.h"
#include "features/settings/utils/sheet_thickness_price_slots.h"
#include "features/settings/utils/thickness_rules_validator.h"
#include "features/settings/utils/volume_pricing_tier_validator.h"

#include <QPointer>

#include <algorithm>

namespace quorvalin {

namespace {

// Decimals of the hub's texts: whole millimetres and percent, rates with two decimals.
constexpr int kWholeDecimals = 0;
constexpr int kRateDecimals = 2;

bool parametersAreSameValue(const std::optional<double> &parsed, double stored)
{
    return parsed && *parsed == stored;
}

void reformatParametersText(TextFieldController *field, const QString &oldLang, const QString &newLang, int decimals)
{
    field->setText(LocaleNumberHelper::reformat(field->text(), oldLang, newLang, decimals));
}

} // namespace

const QStringList &ParametersController::steelKeys()
{
    static const QStringList keys{kSteelStainlessKey, kSteelGalvanizedKey};
    return keys;
}

ParametersController::ParametersController(QObject *parent) : ParametersController(AppSettings::instance(), parent) {}

ParametersController::ParametersController(AppSettings &settings, QObject *parent)
    : QObject(parent), m_settings(settings), m_fullModuleWidth(new TextFieldController({}, this)),
      m_fullModuleLength(new TextFieldController({}, this)), m_halfModuleWidth(new TextFieldController({}, this)),
      m_halfModuleLength(new TextFieldController({}, this)), m_kdvRate(new TextFieldController({}, this)),
      m_usdRate(new TextFieldController({}, this)), m_eurRate(new TextFieldController({}, this)),
      m_draftThicknessRules(ThicknessRules::defaults()), m_tierModel(new VolumePricingTierListModel(this)),
      m_tierStores(new SerialStoreQueue([this] { return storeVolumePricingTiers(); }, this)),
      m_paymentTypeStores(new SerialStoreQueue([this] { return storePaymentTypes(); }, this)),
      m_productionStageStores(new SerialStoreQueue([this] { return storeProductionStages(); }, this))
{
    m_tempPaymentTypes = m_settings.paymentTypes();
    m_tempProductionStages = m_settings.productionStages();
    setTempVolumePricingTiers(prepareVolumePricingTiers(m_settings.volumePricingTiers()));
    initParametersControllerValues();
    initThicknessRulesDraft();

    m_localeCleanup = m_settings.bindableNumberLangCode().addNotifier(
        [this] { reformatParametersControllerValues(m_settings.numberLangCode()); });

    // The texts are in place before the listeners: opening the hub enables nothing.
    connect(m_fullModuleLength, &TextFieldController::textChanged, this, &ParametersController::onFullModuleLengthChanged);
    for (TextFieldController *field : {m_fullModuleWidth, m_halfModuleWidth, m_halfModuleLength, m_kdvRate, m_usdRate, m_eurRate})
        connect(field, &TextFieldController::textChanged, this, &ParametersController::validateInputs);
}

ParametersController::~ParametersController() = default;

QString ParametersController::numberLang() const
{
    return m_settings.numberLangCode();
}

// ---- Hub fields ----

void ParametersController::setControllerFromValue(TextFieldController *field, int decimals, const QString &lang, double value)
{
    field->setText(LocaleNumberHelper::format(lang, value, decimals));
}

void ParametersController::initParametersControllerValues()
{
    const QString lang = numberLang();
    m_fieldNumberLang = lang;
    setControllerFromValue(m_fullModuleWidth, kWholeDecimals, lang, m_settings.fullModuleWidth());
    setControllerFromValue(m_fullModuleLength, kWholeDecimals, lang, m_settings.fullModuleLength());
    setControllerFromValue(m_halfModuleWidth, kWholeDecimals, lang, m_settings.halfModuleWidth());
    syncHalfModuleLengthFromFull();
    setControllerFromValue(m_kdvRate, kWholeDecimals, lang, m_settings.kdvRate());
    setControllerFromValue(m_usdRate, kRateDecimals, lang, m_settings.usdRate());
    setControllerFromValue(m_eurRate, kRateDecimals, lang, m_settings.eurRate());
}

void ParametersController::syncHalfModuleLengthFromFull()
{
    m_halfModuleLength->setText(m_fullModuleLength->text());
}

void ParametersController::onFullModuleLengthChanged()
{
    syncHalfModuleLengthFromFull();
    validateInputs();
}

ParametersController::ParameterInputs ParametersController::parseParameterInputs(const QString &lang) const
{
    const auto parse = [&lang](const TextFieldController *field) { return LocaleNumberHelper::tryParse(field->text(), lang); };
    ParameterInputs inputs;
    inputs.eurRate = parse(m_eurRate);
    inputs.fullModuleLength = parse(m_fullModuleLength);
    inputs.fullModuleWidth = parse(m_fullModuleWidth);
    inputs.halfModuleLength = parse(m_halfModuleLength);
    inputs.halfModuleWidth = parse(m_halfModuleWidth);
    inputs.kdvRate = parse(m_kdvRate);
    inputs.usdRate = parse(m_usdRate);
    return inputs;
}

void ParametersController::validateInputs()
{
    const ParameterInputs inputs = parseParameterInputs(numberLang());
    const auto positive = [](const std::optional<double> &value) { return value && *value > 0; };
    const bool valid = positive(inputs.fullModuleWidth) && positive(inputs.fullModuleLength) &&
                       positive(inputs.halfModuleWidth) && positive(inputs.halfModuleLength) &&
                       inputs.kdvRate && *inputs.kdvRate >= 0 && positive(inputs.usdRate) && positive(inputs.eurRate);
    m_canSaveParameters = valid && hasParameterChanges();
}

bool ParametersController::hasParameterChanges() const
{
    const ParameterInputs inputs = parseParameterInputs(numberLang());
    return !parametersAreSameValue(inputs.fullModuleWidth, m_settings.fullModuleWidth()) ||
           !parametersAreSameValue(inputs.fullModuleLength, m_settings.fullModuleLength()) ||
           !parametersAreSameValue(inputs.halfModuleWidth, m_settings.halfModuleWidth()) ||
           !parametersAreSameValue(inputs.fullModuleLength, m_settings.halfModuleLength()) ||
           !parametersAreSameValue(inputs.kdvRate, m_settings.kdvRate()) ||
           !parametersAreSameValue(inputs.usdRate, m_settings.usdRate()) ||
           !parametersAreSameValue(inputs.eurRate, m_settings.eurRate());
}

QCoro::Task<bool> ParametersController::saveParameters()
{
    const ParameterInputs inputs = parseParameterInputs(numberLang());
    const double fullModuleLength = inputs.fullModuleLength.value_or(kFallbackFullModuleLength);
    AppSettings::DimensionsAndRates values{};
    values.fullModuleWidth = inputs.fullModuleWidth.value_or(kFallbackFullModuleWidth);
    values.fullModuleLength = fullModuleLength;
    values.halfModuleWidth = inputs.halfModuleWidth.value_or(kFallbackHalfModuleWidth);
    values.halfModuleLength = fullModuleLength;
    values.kdvRate = inputs.kdvRate.value_or(kFallbackKdvRate);
    values.usdRate = inputs.usdRate.value_or(kFallbackUsdRate);
    values.eurRate = inputs.eurRate.value_or(kFallbackEurRate);
    auto saving = m_settings.saveDimensionAndRateParameters(values);
    const bool stored = co_await saving;
    if (!stored)
        throw OrganizationSettingsNotSavedException();
    co_return true;
}

void ParametersController::reformatParametersControllerValues(const QString &newLang)
{
    if (newLang == m_fieldNumberLang)
        return;
    const QString oldLang = m_fieldNumberLang;
    m_fieldNumberLang = newLang;
    reformatParametersText(m_fullModuleWidth, oldLang, newLang, kWholeDecimals);
    reformatParametersText(m_fullModuleLength, oldLang, newLang, kWholeDecimals);
    reformatParametersText(m_halfModuleWidth, oldLang, newLang, kWholeDecimals);
    syncHalfModuleLengthFromFull();
    reformatParametersText(m_kdvRate, oldLang, newLang, kWholeDecimals);
    reformatParametersText(m_usdRate, oldLang, newLang, kRateDecimals);
    reformatParametersText(m_eurRate, oldLang, newLang, kRateDecimals);
    // Texts that did not change still read differently in the new language.
    validateInputs();
    Q_EMIT fieldNumberLangChanged();
}

void ParametersController::syncExchangeRateFields()
{
    const QString lang = numberLang();
    setControllerFromValue(m_usdRate, kRateDecimals, lang, m_settings.usdRate());
    setControllerFromValue(m_eurRate, kRateDecimals, lang, m_settings.eurRate());
    validateInputs();
}

// ---- Thickness rules and steel sheet prices ----

void ParametersController::initThicknessRulesDraft()
{
    m_draftThicknessRules = m_settings.thicknessRules().clone();
    m_draftSteelParams.clear();
    const std::vector<BomPriceParameter> stored = m_settings.priceParams().toList();
    for (const QString &key : steelKeys()) {
        const auto found = std::find_if(stored.begin(), stored.end(),
                                        [&key](const BomPriceParameter &parameter) { return parameter.key() == key; });
        if (found != stored.end())
            m_draftSteelParams.insert_or_assign(key, found->withThicknessPricesMigrated());
        m_draftSteelPriceValid.insert(key, true);
    }
    syncDraftSteelSlotsForRules();
}

BomUnitPriceParameters ParametersController::priceParamsWithDraftSteel() const
{
    std::vector<BomPriceParameter> list = m_settings.priceParams().toList();
    for (const auto &[key, draft] : m_draftSteelParams) {
        for (BomPriceParameter &parameter : list) {
            if (parameter.key() == key)
                parameter = draft;
        }
    }
    return BomUnitPriceParameters::fromList(list);
}

void ParametersController::syncDraftSteelSlotsForRules()
{
    const BomUnitPriceParameters slotted =
        SheetThicknessPriceSlots::ensureSlotsForRules(priceParamsWithDraftSteel(), m_draftThicknessRules);
    bool changed = false;
    for (const QString &key : steelKeys()) {
        const BomPriceParameter &parameter = slotted.byKey(key);
        const auto held = m_draftSteelParams.find(key);
        if (held != m_draftSteelParams.end() && held->second == parameter)
            continue;
        m_draftSteelParams.insert_or_assign(key, parameter);
        changed = true;
    }
    if (changed)
        Q_EMIT draftSteelParamsChanged();
}

std::optional<BomPriceParameter> ParametersController::draftSteelParam(const QString &key) const
{
    const auto found = m_draftSteelParams.find(key);
    if (found == m_draftSteelParams.end())
        return std::nullopt;
    return found->second;
}

void ParametersController::setDraftSteelPriceValid(const QString &key, bool valid)
{
    m_draftSteelPriceValid.insert(key, valid);
}

bool ParametersController::allDraftSteelPricesValid() const
{
    return std::all_of(m_draftSteelPriceValid.cbegin(), m_draftSteelPriceValid.cend(), [](bool valid) { return valid; });
}

void ParametersController::setDraftThicknessRules(const ThicknessRules &rules)
{
    if (rules == m_draftThicknessRules)
        return;
    m_draftThicknessRules = rules;
    Q_EMIT draftThicknessRulesChanged();
}

void ParametersController::updateDraftChromeProfile(const MaterialThicknessProfile &profile)
{
    setDraftThicknessRules(m_draftThicknessRules.copyWith(profile));
    syncDraftSteelSlotsForRules();
}

void ParametersController::updateDraftGalvanizedProfile(const MaterialThicknessProfile &profile)
{
    setDraftThicknessRules(m_draftThicknessRules.copyWith(std::nullopt, profile));
    syncDraftSteelSlotsForRules();
}

void ParametersController::updateDraftProfiles(const MaterialThicknessProfile &chrome,
                                               const MaterialThicknessProfile &galvanized)
{
    setDraftThicknessRules(ThicknessRules(chrome, galvanized));
    syncDraftSteelSlotsForRules();
}

void ParametersController::updateDraftSteelPrice(const QString &key, const BomPriceParameter &parameter)
{
    m_draftSteelParams.insert_or_assign(key, parameter);
    m_draftSteelPriceValid.insert(key, true);
    Q_EMIT draftSteelParamsChanged();
}

QCoro::Task<std::optional<QString>> ParametersController::persistThicknessRules()
{
    const std::optional<QString> message = ThicknessRulesValidator::validate(m_draftThicknessRules);
    if (message)
        co_return message;
    const ThicknessRules rules = m_draftThicknessRules;
    const BomUnitPriceParameters parameters = SheetThicknessPriceSlots::ensureSlotsForRules(priceParamsWithDraftSteel(), rules);
    auto setting = m_settings.setThicknessRulesAndPriceParams(parameters, rules);
    const bool stored = co_await setting;
    if (!stored)
        throw OrganizationSettingsNotSavedException();
    co_return std::nullopt;
}

// ---- Volume pricing tiers ----

std::vector<VolumePricingTier> ParametersController::prepareVolumePricingTiers(const std::vector<VolumePricingTier> &tiers)
{
    return VolumePricingTierListHelper::normalizeOrder(
        VolumePricingTierListHelper::ensureUniqueIds(VolumePricingTierListHelper::clone(tiers)));
}

void ParametersController::setTempVolumePricingTiers(std::vector<VolumePricingTier> tiers)
{
    ++m_tierDraftVersion;
    if (tiers == m_tempTiers)
        return;
    m_tempTiers = std::move(tiers);
    m_tierModel->setTiers(m_tempTiers);
    Q_EMIT tempVolumePricingTiersChanged();
}

void ParametersController::startTierStore(TierStoreStart start)
{
    if (start == TierStoreStart::Detached)
        DetachedTask::start(persistVolumePricingTiers());
}

bool ParametersController::insertBoundedVolumePricingTier(const VolumePricingTier &tier, TierStoreStart start)
{
    const VolumePricingTier copy(tier.id(), tier.minVolumeM3(), tier.marginPercent(), tier.maxDiscountPercent());
    const bool hasBaseTier = std::any_of(m_tempTiers.begin(), m_tempTiers.end(),
                                         [](const VolumePricingTier &held) { return held.minVolumeM3() == 0; });
    if (copy.minVolumeM3() == 0) {
        // The base tier is unique; a list without one (stored empty) takes it as its first tier.
        if (hasBaseTier)
            return false;
        std::vector<VolumePricingTier> withBase = m_tempTiers;
        withBase.push_back(copy);
        setTempVolumePricingTiers(prepareVolumePricingTiers(withBase));
    } else {
        setTempVolumePricingTiers(VolumePricingTierListHelper::insertTier(m_tempTiers, copy));
    }
    startTierStore(start);
    return true;
}

bool ParametersController::replaceVolumePricingTierById(const QString &id, const VolumePricingTier &tier, TierStoreStart start)
{
    const int index = VolumePricingTierListHelper::indexById(m_tempTiers, id);
    if (index < 0)
        return false;
    setTempVolumePricingTiers(VolumePricingTierListHelper::normalizeOrder(
        VolumePricingTierListHelper::updateTierAtIndex(m_tempTiers, index, tier)));
    startTierStore(start);
    return true;
}

bool ParametersController::removeVolumePricingTierById(const QString &id, TierStoreStart start)
{
    const int index = VolumePricingTierListHelper::indexById(m_tempTiers, id);
    if (index < 0)
        return false;
    setTempVolumePricingTiers(VolumePricingTierListHelper::removeTierAtIndex(m_tempTiers, index));
    startTierStore(start);
    return true;
}

QCoro::Task<void> ParametersController::persistVolumePricingTiers()
{
    auto requesting = m_tierStores->request();
    co_await requesting;
}

QCoro::Task<void> ParametersController::storeVolumePricingTiers()
{
    const QPointer<ParametersController> self(this);
    AppSettings *settings = &m_settings;
    const quint64 version = m_tierDraftVersion;
    const std::vector<VolumePricingTier> prepared = prepareVolumePricingTiers(m_tempTiers);
    if (const std::optional<QString> message = VolumePricingTierValidator::validate(prepared)) {
        setTempVolumePricingTiers(prepareVolumePricingTiers(settings->volumePricingTiers()));
        Q_EMIT volumePricingTiersRefused(*message);
        co_return;
    }
    auto setting = settings->setVolumePricingTiers(prepared);
    const bool stored = co_await setting;
    if (!stored) {
        // The store went back to the company's tiers; so does the page.
        if (self)
            setTempVolumePricingTiers(prepareVolumePricingTiers(settings->volumePricingTiers()));
        throw OrganizationSettingsNotSavedException();
    }
    if (self && m_tierDraftVersion == version)
        setTempVolumePricingTiers(prepared);
}

// ---- Payment types and production stages ----

QCoro::Task<void> ParametersController::persistPaymentTypes()
{
    auto requesting = m_paymentTypeStores->request();
    co_await requesting;
}

QCoro::Task<void> ParametersController::storePaymentTypes()
{
    return storeDraftList(m_tempPaymentTypes, &AppSettings::setPaymentTypes, &AppSettings::paymentTypes,
                          &ParametersController::tempPaymentTypesReset);
}

QCoro::Task<void> ParametersController::persistProductionStages()
{
    auto requesting = m_productionStageStores->request();
    co_await requesting;
}

QCoro::Task<void> ParametersController::storeProductionStages()
{
    return storeDraftList(m_tempProductionStages, &AppSettings::setProductionStages, &AppSettings::productionStages,
                          &ParametersController::tempProductionStagesReset);
}

template <typename List>
QCoro::Task<void> ParametersController::storeDraftList(List &draft, QCoro::Task<bool> (AppSettings::*setter)(List),
                                                       List (AppSettings::*stored)() const,
                                                       void (ParametersController::*reset)())
{
    const QPointer<ParametersController> self(this);
    AppSettings *settings = &m_settings;
    auto setting = (settings->*setter)(draft);
    const bool written = co_await setting;
    if (!written) {
        // A retry of the same edit must not find it already in the draft.
        if (self) {
            draft = (settings->*stored)();
            Q_EMIT(this->*reset)();
        }
        throw OrganizationSettingsNotSavedException();
    }
}

} // namespace quorvalin
