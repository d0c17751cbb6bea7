/*
 * Parses arbitrary bytes as JSON and offers the document to the readers of pricing and thickness
 * settings, whichever kind it resembles. Values that come out must satisfy the rules their users
 * count on, such as numbers above 0 and complete layer tables, and must survive being written and
 * read again. The whole document goes through the settings readers and the record readers; then
 * its first members go through the record readers alone. Thickness rules are also read straight
 * from the raw text, before it is known to be JSON.
 */
#include "fuzz/fuzz_one.h"

#include "features/calculator/models/bom_price_parameter.h"
#include "features/calculator/models/bom_unit_price_parameters.h"
#include "features/settings/models/payment_type_config.h"
#include "features/settings/models/resolved_thickness_snapshot.h"
#include "features/settings/models/thickness_rules.h"
#include "features/settings/models/volume_pricing_tier.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace quorvalin::fuzz {

namespace {

using json = nlohmann::ordered_json;

// A written record as the next reader sees it: through its text.
json stored(const json &written)
{
    // The trip through text matters because an in-memory value can differ from a parsed one: a
    // positive number held as a signed integer comes back from the parser as unsigned.
    return json::parse(written.dump());
}

// Read back equal, and so hashed alike: QHash and QSet rely on that.
template <typename Record> bool sameRecord(const Record &reread, const Record &original)
{
    if (!(reread == original))
        return false;
    // Records without a qHash overload are compared by equality alone.
    if constexpr (requires { qHash(original); })
        return qHash(reread) == qHash(original);
    return true;
}

// For readers that may return nothing: an empty result on the second read counts as a difference,
// because the record had already been read once.
template <typename Record> bool sameRecord(const std::optional<Record> &reread, const Record &original)
{
    return reread && sameRecord(*reread, original);
}

bool positiveRule(const BaseVolumeThresholdRule &rule)
{
    return rule.thresholdM3() > 0 && rule.belowOrEqualMm() > 0 && rule.aboveMm() > 0;
}

// A fixed value above 0, or a ladder of rules whose numbers are all above 0.
bool usableThickness(const VolumeAwareThickness &thickness)
{
    if (thickness.isFixed())
        return thickness.fixedMm() && *thickness.fixedMm() > 0;
    return std::all_of(thickness.volumeRules().begin(), thickness.volumeRules().end(), positiveRule);
}

// K = 1..4, each with a list of K layers.
template <typename T> bool completeLayerTable(const ThicknessLayerTable<T> &table)
{
    // A missing K fails, and so does a list of the wrong length, for example two layers under K =
    // 3.
    for (int k = 1; k <= 4; ++k) {
        const std::vector<T> *layers = table.find(k);
        if (!layers || layers->size() != size_t(k))
            return false;
    }
    // The loop has found 1 to 4, so a size other than 4 means an extra key: a table that also
    // holds K = 5 has size 5 and fails.
    return table.size() == 4;
}

// The single thicknesses and the normal layers must have usable values, and both layer tables must
// be complete. For the official table only the shape is checked here, not its numbers.
bool wholeProfile(const MaterialThicknessProfile &profile)
{
    for (const VolumeAwareThickness *thickness :
         {&profile.roofNormalMm(), &profile.baseForLowK(), &profile.baseForK3Mm(), &profile.baseForK4Mm(),
          &profile.tensionThicknessMm(), &profile.postThicknessMm()}) {
        if (!usableThickness(*thickness))
            return false;
    }
    for (const auto &[k, layers] : profile.normalLayerMmByK().entries()) {
        Q_UNUSED(k);
        if (!std::all_of(layers.begin(), layers.end(), usableThickness))
            return false;
    }
    return completeLayerTable(profile.normalLayerMmByK()) && completeLayerTable(profile.officialLayerMmByK());
}

// The readers of whole stored settings: the thickness rules and the lists.
void readSettings(const json &value)
{
    // This reader returns rules and not an optional, so whatever JSON comes in, even an empty
    // array, both profiles must come out whole.
    const ThicknessRules rules = ThicknessRules::fromJson(value);
    expectPromise(wholeProfile(rules.chrome()) && wholeProfile(rules.galvanized()), "thickness rules with a gap were read");
    expectPromise(sameRecord(ThicknessRules::fromJson(stored(rules.toJson())), rules),
                  "thickness rules do not read back the same");
    expectPromise(sameRecord(ThicknessRules::fromJsonString(rules.toJsonString()), rules),
                  "the text of thickness rules does not read back the same");

    const std::vector<PaymentTypeConfig> types = PaymentTypeConfig::parseList(value);
    const std::vector<PaymentTypeConfig> rereadTypes = PaymentTypeConfig::parseList(stored(PaymentTypeConfig::listToJson(types)));
    // The form of std::equal with both end iterators also fails when the lists differ in length,
    // so a dropped or added type is caught.
    expectPromise(std::equal(rereadTypes.begin(), rereadTypes.end(), types.begin(), types.end(),
                             [](const auto &reread, const auto &type) { return sameRecord(reread, type); }),
                  "a list of payment types does not read back the same");

    const BomUnitPriceParameters prices = BomUnitPriceParameters::fromJsonList(value);
    // The count must match the full key list even when the input names only some parameters or
    // none.
    expectPromise(prices.toList().size() == size_t(bomUnitPriceParameterKeys().size()),
                  "a set of unit prices lacks a parameter");
    expectPromise(BomUnitPriceParameters::fromJsonList(stored(prices.toJson())) == prices,
                  "a set of unit prices does not read back the same");
}

// The readers of one record, as it is stored alone or inside settings and lists.
void readRecord(const json &value)
{
    // Both reads below get the same fallback, so a difference between them can only come from the
    // written form.
    const MaterialThicknessProfile &fallback = ThicknessRules::defaultChromeProfile();
    const MaterialThicknessProfile profile = MaterialThicknessProfile::fromJson(value, fallback);
    expectPromise(wholeProfile(profile), "a thickness profile with a gap was read");
    expectPromise(sameRecord(MaterialThicknessProfile::fromJson(stored(profile.toJson()), fallback), profile),
                  "a thickness profile does not read back the same");
    // An empty result means that the value is not this kind of record, which is an ordinary
    // outcome here; the checks apply only to what was accepted.
    if (const std::optional<VolumeAwareThickness> thickness = VolumeAwareThickness::tryParse(value)) {
        expectPromise(usableThickness(*thickness), "a volume-aware thickness without a usable value was read");
        expectPromise(sameRecord(VolumeAwareThickness::tryParse(stored(thickness->toJson())), *thickness),
                      "a volume-aware thickness does not read back the same");
    }
    if (const std::optional<BaseVolumeThresholdRule> rule = BaseVolumeThresholdRule::tryParse(value)) {
        expectPromise(positiveRule(*rule), "a volume threshold rule with a number not above 0 was read");
        expectPromise(sameRecord(BaseVolumeThresholdRule::tryParse(stored(rule->toJson())), *rule),
                      "a volume threshold rule does not read back the same");
    }
    if (const std::optional<ResolvedThicknessSnapshot> snapshot = ResolvedThicknessSnapshot::tryParse(value))
        expectPromise(sameRecord(ResolvedThicknessSnapshot::tryParse(stored(snapshot->toJson())), *snapshot),
                      "a thickness snapshot does not read back the same");

    std::optional<VolumePricingTier> tier;
    // Only this exception type counts as a refusal and leaves the tier empty; another type would
    // leave the function and reach the fuzzer.
    try {
        tier = VolumePricingTier::fromJson(value);
    } catch (const InvalidVolumePricingTierException &) {
        // The reader's own refusal of a tier without its numbers.
    }
    if (tier) {
        expectPromise(!tier->id().isEmpty() && sameRecord(VolumePricingTier::fromJson(stored(tier->toJson())), *tier),
                      "a volume pricing tier does not read back the same");
    }

    // Unlike the tier above, a payment type is expected from every JSON value, so there is no
    // refusal to catch. Both ends of the adjustment range are allowed.
    const PaymentTypeConfig type = PaymentTypeConfig::fromJson(value);
    expectPromise(type.adjustmentPercent() >= PaymentTypeConfig::kMinAdjustmentPercent
                      && type.adjustmentPercent() <= PaymentTypeConfig::kMaxAdjustmentPercent,
                  "a payment adjustment outside -99..99 was read");
    expectPromise(sameRecord(PaymentTypeConfig::fromJson(stored(type.toJson())), type),
                  "a payment type does not read back the same");

    std::optional<BomPriceParameter> parameter;
    try {
        parameter = BomPriceParameter::fromJson(value);
    } catch (const InvalidBomPriceParameterException &) {
        // The reader's own refusal of a parameter without its fields.
    }
    if (parameter) {
        expectPromise(BomPriceParameter::fromJson(stored(parameter->toJson())) == *parameter,
                      "a price parameter does not read back the same");
    }
}

} // namespace

FuzzOutcome fuzzOnePricingRecords(const uint8_t *data, size_t size)
{
    const char *text = reinterpret_cast<const char *>(data);
    // Runs ahead of the JSON parse so that malformed text reaches this reader too; after the
    // parse, such input would already have been refused.
    const ThicknessRules fromText = ThicknessRules::fromJsonString(QString::fromUtf8(text, qsizetype(size)));
    expectPromise(ThicknessRules::fromJsonString(fromText.toJsonString()) == fromText,
                  "the text of thickness rules does not read back the same");

    // The last argument turns parse exceptions off: malformed text gives a discarded value, which
    // is tested next.
    const json document = json::parse(text, text + size, nullptr, false);
    if (document.is_discarded())
        return FuzzOutcome::Refused;
    readSettings(document);
    readRecord(document);
    // A few members are enough to reach every record reader; more only slow the fuzzer down.
    constexpr int kMaxMembers = 8;
    int members = 0;
    // Iterating over a scalar would visit the scalar itself, which readRecord has just handled, so
    // only arrays and objects are opened. For an object the loop sees the values without their
    // keys.
    if (document.is_structured()) {
        for (const json &member : document) {
            // The count rises before the test, so an array of ten members has its first eight read
            // and stops at the ninth.
            if (++members > kMaxMembers)
                break;
            readRecord(member);
        }
    }
    return FuzzOutcome::Read;
}

} // namespace quorvalin::fuzz
