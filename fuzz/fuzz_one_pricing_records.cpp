#include "fuzz_one.h"

#include "features/calculator/models/bom_price_parameter.h"
#include "features/calculator/models/bom_unit_price_parameters.h"
#include "features/settings/models/payment_type_config.h"
#include "features/settings/models/resolved_thickness_snapshot.h"
#include "features/settings/models/thickness_rules.h"
#include "features/settings/models/volume_pricing_tier.h"

#include <nlohmann/json.hpp>

namespace quorvalin::fuzz {

namespace {

using json = nlohmann::ordered_json;

// A written record as the next reader sees it: through its text.
json stored(const json &written)
{
    return json::parse(written.dump());
}

// The readers of whole stored settings: the thickness rules and the lists.
void readSettings(const json &value)
{
    const ThicknessRules rules = ThicknessRules::fromJson(value);
    expectPromise(ThicknessRules::fromJson(stored(rules.toJson())) == rules, "thickness rules do not read back the same");
    expectPromise(ThicknessRules::fromJsonString(rules.toJsonString()) == rules,
                  "the text of thickness rules does not read back the same");

    const std::vector<PaymentTypeConfig> types = PaymentTypeConfig::parseList(value);
    expectPromise(PaymentTypeConfig::parseList(stored(PaymentTypeConfig::listToJson(types))) == types,
                  "a list of payment types does not read back the same");

    const BomUnitPriceParameters prices = BomUnitPriceParameters::fromJsonList(value);
    expectPromise(prices.toList().size() == size_t(bomUnitPriceParameterKeys().size()),
                  "a set of unit prices lacks a parameter");
    expectPromise(BomUnitPriceParameters::fromJsonList(stored(prices.toJson())) == prices,
                  "a set of unit prices does not read back the same");
}

// The readers of one record, as it is stored alone or inside settings and lists.
void readRecord(const json &value)
{
    const MaterialThicknessProfile &fallback = ThicknessRules::defaultChromeProfile();
    const MaterialThicknessProfile profile = MaterialThicknessProfile::fromJson(value, fallback);
    expectPromise(MaterialThicknessProfile::fromJson(stored(profile.toJson()), fallback) == profile,
                  "a thickness profile does not read back the same");
    if (const std::optional<VolumeAwareThickness> thickness = VolumeAwareThickness::tryParse(value))
        expectPromise(VolumeAwareThickness::tryParse(stored(thickness->toJson())) == thickness,
                      "a volume-aware thickness does not read back the same");
    if (const std::optional<BaseVolumeThresholdRule> rule = BaseVolumeThresholdRule::tryParse(value))
        expectPromise(BaseVolumeThresholdRule::tryParse(stored(rule->toJson())) == rule,
                      "a volume threshold rule does not read back the same");
    if (const std::optional<ResolvedThicknessSnapshot> snapshot = ResolvedThicknessSnapshot::tryParse(value))
        expectPromise(ResolvedThicknessSnapshot::tryParse(stored(snapshot->toJson())) == snapshot,
                      "a thickness snapshot does not read back the same");

    try {
        const VolumePricingTier tier = VolumePricingTier::fromJson(value);
        expectPromise(VolumePricingTier::fromJson(stored(tier.toJson())) == tier,
                      "a volume pricing tier does not read back the same");
    } catch (const InvalidVolumePricingTierException &) {
    }

    const PaymentTypeConfig type = PaymentTypeConfig::fromJson(value);
    expectPromise(type.adjustmentPercent() >= PaymentTypeConfig::kMinAdjustmentPercent
                      && type.adjustmentPercent() <= PaymentTypeConfig::kMaxAdjustmentPercent,
                  "a payment adjustment outside -99..99 was read");
    expectPromise(PaymentTypeConfig::fromJson(stored(type.toJson())) == type, "a payment type does not read back the same");

    try {
        const BomPriceParameter parameter = BomPriceParameter::fromJson(value);
        expectPromise(BomPriceParameter::fromJson(stored(parameter.toJson())) == parameter,
                      "a price parameter does not read back the same");
    } catch (const InvalidBomPriceParameterException &) {
    }
}

} // namespace

FuzzOutcome fuzzOnePricingRecords(const uint8_t *data, size_t size)
{
    const char *text = reinterpret_cast<const char *>(data);
    const ThicknessRules fromText = ThicknessRules::fromJsonString(QString::fromUtf8(text, qsizetype(size)));
    expectPromise(ThicknessRules::fromJsonString(fromText.toJsonString()) == fromText,
                  "the text of thickness rules does not read back the same");

    const json document = json::parse(text, text + size, nullptr, false);
    if (document.is_discarded())
        return FuzzOutcome::Refused;
    readSettings(document);
    readRecord(document);
    // A few members are enough to reach every record reader; more only slow the fuzzer down.
    constexpr int kMaxMembers = 8;
    int members = 0;
    if (document.is_structured()) {
        for (const json &member : document) {
            if (++members > kMaxMembers)
                break;
            readRecord(member);
        }
    }
    return FuzzOutcome::Read;
}

} // namespace quorvalin::fuzz
