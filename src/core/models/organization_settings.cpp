/*
 * Moves one company's settings between the value class, the settings store and the cloud document.
 * Reading a document goes through the helpers of the unnamed namespace, each judging its own key,
 * so one damaged key does not cost the others. Writing to the store checks rates, legacy
 * percentages and tier order again, because a value built through the constructor has not passed
 * those helpers. Comparison with the store works on the document form, so a new field takes part
 * in it only once toFirestore() writes it.
 */
#include "core/models/organization_settings.h"

#include "core/stores/app_settings.h"
#include "core/utils/exchange_rate_rounding.h"
#include "core/utils/volume_pricing_tier_list_helper.h"
#include "core/utils/volume_pricing_tier_resolver.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace quorvalin {

namespace {

// These values serve both defaults() and fromFirestore(), so a document without a key reads like
// the built-in settings. The last two also shape the default tier.
constexpr double kDefaultFullModuleWidth = 1080;
constexpr double kDefaultFullModuleLength = 1080;
constexpr double kDefaultHalfModuleWidth = 540;
constexpr double kDefaultHalfModuleLength = 1080;
constexpr double kDefaultKdvRate = 20;
constexpr double kDefaultUsdRate = 46;
constexpr double kDefaultEurRate = 53;
constexpr double kDefaultMaxDiscountRate = 20;
constexpr double kDefaultProfitability = 25;

// A number of the document; infinities and NaN are as unusable as text.
std::optional<double> documentNumber(const CloudMap &document, const QString &key)
{
    const CloudValue *value = document.find(key);
    if (!value || !value->isNumber())
        return std::nullopt;
    const double number = value->toDouble();
    // NaN has to stop here: std::clamp in documentPercent would return it unchanged, since every
    // comparison with NaN is false.
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}

double documentRate(const CloudMap &document, const QString &key, double fallback)
{
    const std::optional<double> number = documentNumber(document, key);
    if (!number)
        return fallback;
    const double rounded = ExchangeRateRounding::round(*number);
    return AppSettings::isUsableRate(rounded) ? rounded : fallback;
}

// A number outside the range moves to the nearer bound instead of taking the fallback: 130 gives
// 100 and -5 gives 0, while a text or a missing key gives the fallback.
double documentPercent(const CloudMap &document, const QString &key, double fallback)
{
    const std::optional<double> number = documentNumber(document, key);
    return number ? std::clamp(*number, 0.0, 100.0) : fallback;
}

// The full configurations win as soon as one element is a map, and then the whole array goes to
// the parser, other elements included. An empty array, or one holding just labels, does not count,
// and the plain labels under "paymentTypes" are read instead.
std::vector<PaymentTypeConfig> documentPaymentTypes(const CloudMap &document)
{
    const CloudValue configs = document.value(QStringLiteral("paymentTypeConfigs"));
    if (configs.isArray()) {
        const CloudArray &elements = configs.toArray();
        if (std::any_of(elements.begin(), elements.end(), [](const CloudValue &element) { return element.isMap(); }))
            return PaymentTypeConfig::parseList(configs.toJson());
    }
    return PaymentTypeConfig::parseList(document.value(QStringLiteral("paymentTypes")).toJson());
}

// Only a value that is no array brings the default stages; an empty array stays an empty list. An
// element that is not text is kept as its JSON text, so true becomes "true" and the later stages
// keep their positions.
QStringList documentStages(const CloudMap &document)
{
    const CloudValue stages = document.value(QStringLiteral("productionStages"));
    if (!stages.isArray())
        return OrganizationSettings::defaultProductionStages();
    QStringList texts;
    for (const CloudValue &stage : stages.toArray())
        texts.append(stage.isText() ? stage.toText() : QString::fromStdString(stage.toJson().dump()));
    return texts;
}

// Shared by the document reader and applyTo(), so tiers follow the same identifier and order rules
// on both ways in.
std::vector<VolumePricingTier> orderedUniqueTiers(const std::vector<VolumePricingTier> &tiers)
{
    return VolumePricingTierListHelper::normalizeOrder(VolumePricingTierListHelper::ensureUniqueIds(tiers));
}

// Takes either an array of maps or a non-empty text holding the tiers as JSON. The list is all or
// nothing: three good tiers and one plain number give the default tier, not the three good ones.
// An empty array is no failure and does not lead to the default tier here.
std::vector<VolumePricingTier> documentTiers(const CloudMap &document)
{
    const CloudValue tiers = document.value(QStringLiteral("volumePricingTiers"));
    try {
        if (tiers.isArray()) {
            std::vector<VolumePricingTier> read;
            for (const CloudValue &element : tiers.toArray()) {
                // Throwing the tier exception sends a wrong element type down the same path as a
                // tier that does not parse.
                if (!element.isMap())
                    throw InvalidVolumePricingTierException();
                read.push_back(VolumePricingTier::fromJson(element.toJson()));
            }
            return orderedUniqueTiers(read);
        }
        if (tiers.isText() && !tiers.toText().isEmpty())
            return orderedUniqueTiers(VolumePricingTierResolver::parseTiersJson(tiers.toText()));
    } catch (const InvalidVolumePricingTierException &) {
        // One broken tier makes the whole list untrustworthy: the default tier stands in.
    }
    return OrganizationSettings::defaultTiers();
}

// An integer is returned exactly as stored. A finite double loses its fraction towards zero, so
// 7.9 gives 7 and -7.9 gives -7; anything else counts as revision 0.
qint64 documentRevision(const CloudMap &document)
{
    const CloudValue revision = document.value(QStringLiteral("settingsRevision"));
    if (revision.isInteger())
        return revision.toInteger();
    if (!revision.isDouble() || !std::isfinite(revision.toDouble()))
        return 0;
    const double whole = std::trunc(revision.toDouble());
    constexpr double kLimit = 9.2e18; // inside the range of qint64
    // Converting a double beyond the range of qint64 is undefined behaviour in C++, so the clamp
    // must come before the cast: 1e19 turns into 9.2e18.
    return qint64(std::clamp(whole, -kLimit, kLimit));
}

CloudValue cloudValueOf(const nlohmann::ordered_json &json)
{
    return CloudValue::fromJson(json);
}

} // namespace

// Stores the arguments as given, without range checks; those belong to fromFirestore() and
// applyTo().
OrganizationSettings::OrganizationSettings(double fullModuleWidth, double fullModuleLength, double halfModuleWidth,
                                           double halfModuleLength, double kdvRate, double usdRate, double eurRate,
                                           double maxDiscountRate, double defaultProfitability,
                                           std::vector<PaymentTypeConfig> paymentTypes, QStringList productionStages,
                                           std::vector<VolumePricingTier> volumePricingTiers,
                                           ThicknessRules thicknessRules, BomUnitPriceParameters priceParams,
                                           qint64 settingsRevision)
    : m_fullModuleWidth(fullModuleWidth), m_fullModuleLength(fullModuleLength), m_halfModuleWidth(halfModuleWidth),
      m_halfModuleLength(halfModuleLength), m_kdvRate(kdvRate), m_usdRate(usdRate), m_eurRate(eurRate),
      m_maxDiscountRate(maxDiscountRate), m_defaultProfitability(defaultProfitability),
      m_paymentTypes(std::move(paymentTypes)), m_productionStages(std::move(productionStages)),
      m_volumePricingTiers(std::move(volumePricingTiers)), m_thicknessRules(std::move(thicknessRules)),
      m_priceParams(std::move(priceParams)), m_settingsRevision(settingsRevision)
{
}

OrganizationSettings OrganizationSettings::defaults()
{
    return OrganizationSettings(kDefaultFullModuleWidth, kDefaultFullModuleLength, kDefaultHalfModuleWidth,
                                kDefaultHalfModuleLength, kDefaultKdvRate, kDefaultUsdRate, kDefaultEurRate,
                                kDefaultMaxDiscountRate, kDefaultProfitability, PaymentTypeConfig::defaults(),
                                defaultProductionStages(), defaultTiers(), ThicknessRules::defaults(),
                                BomUnitPriceParameters(), 0);
}

// Derived from the legacy pair, 25 profitability and 20 maximum discount, so changing either
// constant changes the default tier too.
std::vector<VolumePricingTier> OrganizationSettings::defaultTiers()
{
    return VolumePricingTierResolver::migrateFromLegacy(kDefaultProfitability, kDefaultMaxDiscountRate);
}

// These texts are data, not display labels: applyTo() puts them in the store and toFirestore() in
// the document. A document that already has a stage array keeps its own texts when this list
// changes.
QStringList OrganizationSettings::defaultProductionStages()
{
    return {QStringLiteral("Sac Kesim"), QStringLiteral("Büküm"), QStringLiteral("Kaynak"), QStringLiteral("Kumlama"),
            QStringLiteral("Boya"),      QStringLiteral("Su Testi"), QStringLiteral("Montaj"), QStringLiteral("Sevkiyat")};
}

OrganizationSettings OrganizationSettings::withRevision(qint64 revision) const
{
    OrganizationSettings copy = *this;
    copy.m_settingsRevision = revision;
    return copy;
}

// Takes the store's numbers as they are, with no rounding or clamping. A real revision can be
// attached afterwards with withRevision().
OrganizationSettings OrganizationSettings::fromAppSettings(const AppSettings &settings)
{
    return OrganizationSettings(settings.fullModuleWidth(), settings.fullModuleLength(), settings.halfModuleWidth(),
                                settings.halfModuleLength(), settings.kdvRate(), settings.usdRate(),
                                settings.eurRate(), settings.maxDiscountRate(), settings.defaultProfitability(),
                                settings.paymentTypes(), settings.productionStages(),
                                VolumePricingTierListHelper::clone(settings.volumePricingTiers()),
                                settings.thicknessRules().clone(), settings.priceParams(), 0);
}

// The properties are set one after another, so an observer of an early one can run while later
// ones still hold the old settings, unless the caller groups the updates.
void OrganizationSettings::applyTo(AppSettings &settings) const
{
    settings.bindableFullModuleWidth().setValue(m_fullModuleWidth);
    settings.bindableFullModuleLength().setValue(m_fullModuleLength);
    settings.bindableHalfModuleWidth().setValue(m_halfModuleWidth);
    settings.bindableHalfModuleLength().setValue(m_halfModuleLength);
    settings.bindableKdvRate().setValue(m_kdvRate);
    // Prices are divided by the rates: a value that cannot be one never reaches the store.
    const double usd = ExchangeRateRounding::round(m_usdRate);
    // Each currency is judged on its own, so a refused dollar rate does not hold back a usable
    // euro rate.
    if (AppSettings::isUsableRate(usd))
        settings.bindableUsdRate().setValue(usd);
    const double eur = ExchangeRateRounding::round(m_eurRate);
    if (AppSettings::isUsableRate(eur))
        settings.bindableEurRate().setValue(eur);
    // Neither the constructor nor fromAppSettings() limits these two, so the range is enforced
    // here.
    settings.bindableMaxDiscountRate().setValue(std::clamp(m_maxDiscountRate, 0.0, 100.0));
    settings.bindableDefaultProfitability().setValue(std::clamp(m_defaultProfitability, 0.0, 100.0));
    settings.bindablePaymentTypes().setValue(m_paymentTypes);
    settings.bindableProductionStages().setValue(m_productionStages);
    settings.bindableVolumePricingTiers().setValue(orderedUniqueTiers(VolumePricingTierListHelper::clone(m_volumePricingTiers)));
    settings.bindableThicknessRules().setValue(m_thicknessRules.clone());
    settings.bindablePriceParams().setValue(m_priceParams);
}

// Both sides are compared as documents, and this value is not rounded first: with a dollar rate of
// 46.004 it differs from the store even right after applyTo(), which wrote 46.00.
bool OrganizationSettings::isEquivalentTo(const AppSettings &settings) const
{
    CloudMap mine = toFirestore();
    // fromAppSettings() always sets revision 0, so a value saved as revision 5 would never match
    // if the key stayed.
    mine.remove(QStringLiteral("settingsRevision"));
    CloudMap theirs = fromAppSettings(settings).toFirestore();
    theirs.remove(QStringLiteral("settingsRevision"));
    return mine == theirs;
}

// Payment types are written twice, as bare labels and as full configurations;
// documentPaymentTypes() prefers the configurations when it reads them back. The numbers go out as
// held, unrounded.
CloudMap OrganizationSettings::toFirestore() const
{
    CloudArray labels;
    for (const PaymentTypeConfig &type : m_paymentTypes)
        labels.emplace_back(type.label());
    CloudArray stages;
    for (const QString &stage : m_productionStages)
        stages.emplace_back(stage);
    // Each tier becomes a map of its own, the array form that documentTiers() tries before the
    // text form.
    CloudArray tiers;
    for (const VolumePricingTier &tier : m_volumePricingTiers)
        tiers.push_back(cloudValueOf(tier.toJson()));
    return CloudMap{
        {QStringLiteral("fullModuleWidth"), m_fullModuleWidth},
        {QStringLiteral("fullModuleLength"), m_fullModuleLength},
        {QStringLiteral("halfModuleWidth"), m_halfModuleWidth},
        {QStringLiteral("halfModuleLength"), m_halfModuleLength},
        {QStringLiteral("kdvRate"), m_kdvRate},
        {QStringLiteral("usdRate"), m_usdRate},
        {QStringLiteral("eurRate"), m_eurRate},
        {QStringLiteral("maxDiscountRate"), m_maxDiscountRate},
        {QStringLiteral("defaultProfitability"), m_defaultProfitability},
        {QStringLiteral("paymentTypes"), labels},
        {QStringLiteral("paymentTypeConfigs"), cloudValueOf(PaymentTypeConfig::listToJson(m_paymentTypes))},
        {QStringLiteral("productionStages"), stages},
        {QStringLiteral("volumePricingTiers"), tiers},
        {QStringLiteral("thicknessRules"), cloudValueOf(m_thicknessRules.toJson())},
        {QStringLiteral("settingsRevision"), m_settingsRevision},
        {QStringLiteral("priceParams"), cloudValueOf(m_priceParams.toJson())},
    };
}

OrganizationSettings OrganizationSettings::fromFirestore(const CloudMap &document)
{
    // Used for the module sizes and the KDV rate, where being finite is the whole test: no
    // rounding and no range, unlike the currency rates and percentages below.
    const auto number = [&document](const char *key, double fallback) {
        return documentNumber(document, QString::fromLatin1(key)).value_or(fallback);
    };
    return OrganizationSettings(
        number("fullModuleWidth", kDefaultFullModuleWidth), number("fullModuleLength", kDefaultFullModuleLength),
        number("halfModuleWidth", kDefaultHalfModuleWidth), number("halfModuleLength", kDefaultHalfModuleLength),
        number("kdvRate", kDefaultKdvRate), documentRate(document, QStringLiteral("usdRate"), kDefaultUsdRate),
        documentRate(document, QStringLiteral("eurRate"), kDefaultEurRate),
        documentPercent(document, QStringLiteral("maxDiscountRate"), kDefaultMaxDiscountRate),
        documentPercent(document, QStringLiteral("defaultProfitability"), kDefaultProfitability),
        documentPaymentTypes(document), documentStages(document), documentTiers(document),
        ThicknessRules::fromJson(document.value(QStringLiteral("thicknessRules")).toJson()),
        BomUnitPriceParameters::fromJsonList(document.value(QStringLiteral("priceParams")).toJson()),
        documentRevision(document));
}

} // namespace quorvalin
