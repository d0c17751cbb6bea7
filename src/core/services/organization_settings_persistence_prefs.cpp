#include "core/services/organization_settings_persistence_prefs.h"

#include "core/stores/app_settings.h"
#include "core/utils/exchange_rate_rounding.h"
#include "core/utils/volume_pricing_tier_list_helper.h"
#include "core/utils/volume_pricing_tier_resolver.h"
#include "platform/preferences/preference_store.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace quorvalin {

namespace {

const QString kFullModuleWidthKey = QStringLiteral("param_full_module_width");
const QString kFullModuleLengthKey = QStringLiteral("param_full_module_length");
const QString kHalfModuleWidthKey = QStringLiteral("param_half_module_width");
const QString kHalfModuleLengthKey = QStringLiteral("param_half_module_length");
const QString kKdvRateKey = QStringLiteral("param_kdv_rate");
const QString kUsdRateKey = QStringLiteral("param_usd_rate");
const QString kEurRateKey = QStringLiteral("param_eur_rate");
const QString kMaxDiscountRateKey = QStringLiteral("param_max_discount_rate");
const QString kDefaultProfitabilityKey = QStringLiteral("param_default_profitability");
const QString kPaymentTypesKey = QStringLiteral("param_payment_types");
const QString kPaymentTypeConfigsKey = QStringLiteral("param_payment_type_configs");
const QString kProductionStagesKey = QStringLiteral("param_production_stages");
const QString kVolumePricingTiersKey = QStringLiteral("param_volume_pricing_tiers");
const QString kThicknessRulesKey = QStringLiteral("param_thickness_rules");
const QString kPriceParamsKey = QStringLiteral("param_price_params");

// Reals may have been stored as integers by an older writer; both are numbers here.
std::optional<double> storedNumber(const PreferenceStore &store, const QString &key)
{
    const std::optional<PreferenceValue> value = store.get(key);
    if (!value)
        return std::nullopt;
    double number = 0;
    if (const double *real = std::get_if<double>(&*value))
        number = *real;
    else if (const qint64 *integer = std::get_if<qint64>(&*value))
        number = double(*integer);
    else
        return std::nullopt;
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}

double storedRate(const PreferenceStore &store, const QString &key, double fallback)
{
    const double rounded = ExchangeRateRounding::round(storedNumber(store, key).value_or(fallback));
    return AppSettings::isUsableRate(rounded) ? rounded : fallback;
}

double storedPercent(const PreferenceStore &store, const QString &key, double fallback)
{
    return std::clamp(storedNumber(store, key).value_or(fallback), 0.0, 100.0);
}

qint64 storedRevision(const PreferenceStore &store)
{
    if (const std::optional<qint64> revision = store.getInt(OrganizationSettingsPersistencePrefs::kRevisionKey))
        return *revision;
    return qint64(std::trunc(storedNumber(store, OrganizationSettingsPersistencePrefs::kRevisionKey).value_or(0)));
}

std::optional<nlohmann::ordered_json> parsedJson(const std::optional<QString> &text)
{
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text->toStdString(), nullptr, false);
    if (parsed.is_discarded())
        return std::nullopt;
    return parsed;
}

std::vector<PaymentTypeConfig> storedPaymentTypes(const PreferenceStore &store)
{
    if (const std::optional<nlohmann::ordered_json> configs = parsedJson(store.getString(kPaymentTypeConfigsKey));
        configs && configs->is_array()) {
        std::vector<PaymentTypeConfig> types = PaymentTypeConfig::parseList(*configs);
        if (!types.empty())
            return types;
    }
    if (const std::optional<QStringList> labels = store.getStringList(kPaymentTypesKey); labels && !labels->isEmpty()) {
        std::vector<PaymentTypeConfig> types;
        for (const QString &label : *labels)
            types.push_back(PaymentTypeConfig::fromLegacyLabel(label));
        return types;
    }
    if (const std::optional<nlohmann::ordered_json> legacy = parsedJson(store.getString(kPaymentTypesKey)))
        return PaymentTypeConfig::parseList(*legacy);
    return PaymentTypeConfig::defaults();
}

std::vector<VolumePricingTier> storedTiers(const PreferenceStore &store, double profitability, double maxDiscount)
{
    if (!store.containsKey(kVolumePricingTiersKey))
        return VolumePricingTierResolver::migrateFromLegacy(profitability, maxDiscount);
    const std::optional<QString> text = store.getString(kVolumePricingTiersKey);
    if (!text)
        return OrganizationSettings::defaultTiers();
    try {
        return VolumePricingTierListHelper::normalizeOrder(
            VolumePricingTierListHelper::ensureUniqueIds(VolumePricingTierResolver::parseTiersJson(*text)));
    } catch (const InvalidVolumePricingTierException &) {
        // An unreadable list stands for the default tier, not for the legacy percentages.
        return OrganizationSettings::defaultTiers();
    }
}

BomUnitPriceParameters storedPriceParams(const PreferenceStore &store)
{
    const std::optional<nlohmann::ordered_json> list = parsedJson(store.getString(kPriceParamsKey));
    if (!list || !list->is_array())
        return BomUnitPriceParameters();
    return BomUnitPriceParameters::fromJsonList(*list);
}

} // namespace

const QStringList &OrganizationSettingsPersistencePrefs::keys()
{
    static const QStringList ordered = {
        kFullModuleWidthKey,  kFullModuleLengthKey,   kHalfModuleWidthKey, kHalfModuleLengthKey,
        kRevisionKey,         kKdvRateKey,            kUsdRateKey,         kEurRateKey,
        kMaxDiscountRateKey,  kDefaultProfitabilityKey, kPaymentTypesKey,  kPaymentTypeConfigsKey,
        kProductionStagesKey, kVolumePricingTiersKey, kThicknessRulesKey,  kPriceParamsKey,
    };
    return ordered;
}

OrganizationSettings OrganizationSettingsPersistencePrefs::read(const PreferenceStore &store)
{
    const OrganizationSettings defaults = OrganizationSettings::defaults();
    const auto number = [&store](const QString &key, double fallback) { return storedNumber(store, key).value_or(fallback); };
    const double maxDiscount = storedPercent(store, kMaxDiscountRateKey, defaults.maxDiscountRate());
    const double profitability = storedPercent(store, kDefaultProfitabilityKey, defaults.defaultProfitability());
    return OrganizationSettings(
        number(kFullModuleWidthKey, defaults.fullModuleWidth()), number(kFullModuleLengthKey, defaults.fullModuleLength()),
        number(kHalfModuleWidthKey, defaults.halfModuleWidth()), number(kHalfModuleLengthKey, defaults.halfModuleLength()),
        number(kKdvRateKey, defaults.kdvRate()), storedRate(store, kUsdRateKey, defaults.usdRate()),
        storedRate(store, kEurRateKey, defaults.eurRate()), maxDiscount, profitability, storedPaymentTypes(store),
        store.getStringList(kProductionStagesKey).value_or(OrganizationSettings::defaultProductionStages()),
        storedTiers(store, profitability, maxDiscount), ThicknessRules::fromJsonString(store.getString(kThicknessRulesKey)),
        storedPriceParams(store), storedRevision(store));
}

void OrganizationSettingsPersistencePrefs::write(PreferenceStore &store, const OrganizationSettings &value)
{
    QStringList labels;
    for (const PaymentTypeConfig &type : value.paymentTypes())
        labels.append(type.label());
    store.setDouble(kFullModuleWidthKey, value.fullModuleWidth());
    store.setDouble(kFullModuleLengthKey, value.fullModuleLength());
    store.setDouble(kHalfModuleWidthKey, value.halfModuleWidth());
    store.setDouble(kHalfModuleLengthKey, value.halfModuleLength());
    store.setInt(kRevisionKey, value.settingsRevision());
    store.setDouble(kKdvRateKey, value.kdvRate());
    store.setDouble(kUsdRateKey, value.usdRate());
    store.setDouble(kEurRateKey, value.eurRate());
    store.setDouble(kMaxDiscountRateKey, value.maxDiscountRate());
    store.setDouble(kDefaultProfitabilityKey, value.defaultProfitability());
    store.setStringList(kPaymentTypesKey, labels);
    store.setString(kPaymentTypeConfigsKey, QString::fromStdString(PaymentTypeConfig::listToJson(value.paymentTypes()).dump()));
    store.setStringList(kProductionStagesKey, value.productionStages());
    store.setString(kVolumePricingTiersKey, VolumePricingTierResolver::encodeTiersJson(value.volumePricingTiers()));
    store.setString(kThicknessRulesKey, value.thicknessRules().toJsonString());
    store.setString(kPriceParamsKey, QString::fromStdString(value.priceParams().toJson().dump()));
}

void OrganizationSettingsPersistencePrefs::clear(PreferenceStore &store)
{
    for (const QString &key : keys())
        store.remove(key);
}

} // namespace quorvalin
