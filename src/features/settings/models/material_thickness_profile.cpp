/*
 * Reads, writes and queries the sheet-thickness values of one material. fromJson settles each
 * field on its own, filling gaps from a fallback profile and accepting older key names, and toJson
 * writes the keys that fromJson reads back. Profiles are immutable: each with... method hands a
 * changed copy to the private with template, and copies of a profile share one Fields object. The
 * lookups turn a layer count K and a tank volume into millimetres, using one layer table for
 * normal and another for official projects. The hash goes over the same fields that equality
 * compares.
 */
#include "features/settings/models/material_thickness_profile.h"

#include "core/utils/pricing_hash.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

namespace quorvalin {

namespace {

// A table key such as "3": an integer K from 1 to 4, else nothing.
std::optional<int> layerCountFromKey(const std::string &key)
{
    // std::from_chars takes no leading plus sign, so one is skipped by hand: "+3" reads as 3. A
    // lone "+" or an empty key leaves begin equal to end and is turned down below.
    const char *begin = key.data();
    const char *end = key.data() + key.size();
    if (begin != end && *begin == '+')
        ++begin;
    int k = 0;
    const auto result = std::from_chars(begin, end, k);
    // The result.ptr test demands that the whole key was used, so "3a" is refused although its
    // first character parses. Numbers too large for an int fail through result.ec, and "0" or "5"
    // through the range test.
    if (begin == end || result.ec != std::errc() || result.ptr != end || k < 1 || k > 4)
        return std::nullopt;
    return k;
}

// Takes a JSON number as it stands, with no range test; texts, nulls and objects give nothing, and
// readLayerTable then leaves the item out of its count.
std::optional<double> readOfficialLayer(const nlohmann::ordered_json &item)
{
    if (!item.is_number())
        return std::nullopt;
    return item.get<double>();
}

// Builds a table that has an entry for each K from 1 to 4, reading what it can and taking the rest
// from the fallback K by K. One bad entry therefore does not cost the others. The reader decides
// per item, which lets the normal and official tables share this code.
template <typename T, typename Reader>
ThicknessLayerTable<T> readLayerTable(const nlohmann::ordered_json &value, const ThicknessLayerTable<T> &fallback,
                                      Reader readItem)
{
    if (!value.is_object())
        return fallback;
    ThicknessLayerTable<T> table;
    for (const auto &[key, layers] : value.items()) {
        const std::optional<int> k = layerCountFromKey(key);
        if (!k || !layers.is_array())
            continue;
        std::vector<T> items;
        for (const nlohmann::ordered_json &item : layers) {
            if (const std::optional<T> read = readItem(item))
                items.push_back(*read);
        }
        // An entry counts only if it yields exactly K readable items. For the official table, "3":
        // [2, "x", 2] yields two, so K = 3 is left unset here and comes from the fallback.
        if (items.size() == static_cast<size_t>(*k))
            table.set(*k, std::move(items));
    }
    // Runs after all keys are read, so that fallback layers fill only the gaps. If the fallback
    // has no entry either, K gets an empty list, for which layerThicknessMm returns 0.
    for (int k = 1; k <= 4; ++k) {
        if (table.find(k) == nullptr) {
            const std::vector<T> *fallbackLayers = fallback.find(k);
            table.set(k, fallbackLayers ? *fallbackLayers : std::vector<T>());
        }
    }
    return table;
}

// Gives a null value for a missing key, so callers treat a missing key and an explicit null alike.
// The result is a reference into the map, which must outlive it; the null is static so that its
// reference stays valid too.
const nlohmann::ordered_json &member(const nlohmann::ordered_json &map, const char *key)
{
    static const nlohmann::ordered_json absent;
    const auto found = map.find(key);
    return found == map.end() ? absent : *found;
}

VolumeAwareThickness readThickness(const nlohmann::ordered_json &map, const char *key,
                                   const VolumeAwareThickness &fallback)
{
    return VolumeAwareThickness::tryParse(member(map, key)).value_or(fallback);
}

// Linear search with exact comparison, keeping the order of first appearance. NaN equals nothing,
// itself included, so it would be added repeatedly; the final filter in collectThicknessMmValues
// removes it.
void addOnce(std::vector<double> &values, double value)
{
    if (std::find(values.begin(), values.end(), value) == values.end())
        values.push_back(value);
}

void addAll(std::vector<double> &values, const std::vector<double> &more)
{
    for (const double value : more)
        addOnce(values, value);
}

} // namespace

// Like the other with... methods, copies the whole Fields object and replaces one member in the
// copy, so other profiles sharing the old Fields see no change.
MaterialThicknessProfile MaterialThicknessProfile::withRoofNormalMm(VolumeAwareThickness value) const
{
    return with(&Fields::roofNormalMm, std::move(value));
}

MaterialThicknessProfile MaterialThicknessProfile::withRoofOfficialMm(double value) const
{
    return with(&Fields::roofOfficialMm, std::move(value));
}

MaterialThicknessProfile MaterialThicknessProfile::withNormalLayerMmByK(NormalLayerTable value) const
{
    return with(&Fields::normalLayerMmByK, std::move(value));
}

MaterialThicknessProfile MaterialThicknessProfile::withOfficialLayerMmByK(OfficialLayerTable value) const
{
    return with(&Fields::officialLayerMmByK, std::move(value));
}

MaterialThicknessProfile MaterialThicknessProfile::withBaseForLowK(VolumeAwareThickness value) const
{
    return with(&Fields::baseForLowK, std::move(value));
}

MaterialThicknessProfile MaterialThicknessProfile::withBaseForK3Mm(VolumeAwareThickness value) const
{
    return with(&Fields::baseForK3Mm, std::move(value));
}

MaterialThicknessProfile MaterialThicknessProfile::withBaseForK4Mm(VolumeAwareThickness value) const
{
    return with(&Fields::baseForK4Mm, std::move(value));
}

MaterialThicknessProfile MaterialThicknessProfile::withTensionThicknessMm(VolumeAwareThickness value) const
{
    return with(&Fields::tensionThicknessMm, std::move(value));
}

MaterialThicknessProfile MaterialThicknessProfile::withPostThicknessMm(VolumeAwareThickness value) const
{
    return with(&Fields::postThicknessMm, std::move(value));
}

double MaterialThicknessProfile::resolveBaseMm(int k, double volumeM3) const
{
    // K of 0 or below lands here as well, since K is not clamped first.
    if (k <= 2)
        return m_fields->baseForLowK.resolve(volumeM3);
    if (k == 3)
        return m_fields->baseForK3Mm.resolve(volumeM3);
    return m_fields->baseForK4Mm.resolve(volumeM3);
}

double MaterialThicknessProfile::layerThicknessMm(bool official, int k, int layerIndex, double volumeM3) const
{
    // Only the table row is clamped, not the layer index. A tank with K = 6 uses row 4, so layers
    // 1 to 4 are found there when the row is full, while layers 5 and 6 give 0.
    const int tableK = std::clamp(k, 1, 4);
    if (official) {
        const std::vector<double> *layers = m_fields->officialLayerMmByK.find(tableK);
        // Layer indices start at 1 and vector positions at 0. The bounds are tested before
        // subtracting, because index 0 would otherwise wrap to a huge size_t.
        if (layers && layerIndex >= 1 && layerIndex <= static_cast<int>(layers->size()))
            return (*layers)[static_cast<size_t>(layerIndex - 1)];
        return 0;
    }
    // Same lookup as for official projects, but an entry here may depend on the volume, which the
    // official table ignores.
    const std::vector<VolumeAwareThickness> *layers = m_fields->normalLayerMmByK.find(tableK);
    if (layers && layerIndex >= 1 && layerIndex <= static_cast<int>(layers->size()))
        return (*layers)[static_cast<size_t>(layerIndex - 1)].resolve(volumeM3);
    return 0;
}

std::vector<double> MaterialThicknessProfile::collectThicknessMmValues() const
{
    std::vector<double> values;
    addOnce(values, m_fields->roofOfficialMm);
    for (const VolumeAwareThickness *thickness :
         {&m_fields->roofNormalMm, &m_fields->baseForLowK, &m_fields->baseForK3Mm, &m_fields->baseForK4Mm,
          &m_fields->tensionThicknessMm, &m_fields->postThicknessMm})
        addAll(values, thickness->collectMmValues());
    for (const auto &[k, layers] : m_fields->normalLayerMmByK.entries()) {
        Q_UNUSED(k);
        for (const VolumeAwareThickness &layer : layers)
            addAll(values, layer.collectMmValues());
    }
    for (const auto &[k, layers] : m_fields->officialLayerMmByK.entries()) {
        Q_UNUSED(k);
        addAll(values, layers);
    }
    // Written as !(value > 0) rather than value <= 0 so that NaN is dropped too. std::remove_if
    // keeps the remaining values in their order.
    values.erase(std::remove_if(values.begin(), values.end(), [](double value) { return !(value > 0); }),
                 values.end());
    return values;
}

nlohmann::ordered_json MaterialThicknessProfile::toJson() const
{
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["roofNormalMm"] = m_fields->roofNormalMm.toJson();
    map["roofOfficialMm"] = m_fields->roofOfficialMm;

    nlohmann::ordered_json normal = nlohmann::ordered_json::object();
    for (const auto &[k, layers] : m_fields->normalLayerMmByK.entries()) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const VolumeAwareThickness &layer : layers)
            list.push_back(layer.toJson());
        // The key is the plain decimal K, the form that layerCountFromKey reads back.
        normal[std::to_string(k)] = std::move(list);
    }
    map["normalLayerMmByK"] = std::move(normal);

    nlohmann::ordered_json official = nlohmann::ordered_json::object();
    for (const auto &[k, layers] : m_fields->officialLayerMmByK.entries()) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const double layer : layers)
            list.push_back(layer);
        official[std::to_string(k)] = std::move(list);
    }
    map["officialLayerMmByK"] = std::move(official);

    // Older readers only know the base ladder as a bare rule array under its own key.
    if (m_fields->baseForLowK.isLadder())
        map["baseVolumeRules"] = m_fields->baseForLowK.rulesToJson();
    // Written even when the ladder was also stored as bare rules; fromJson tries this key first
    // and turns to the bare rules only if it cannot be read.
    map["baseForLowK"] = m_fields->baseForLowK.toJson();
    map["baseForK3Mm"] = m_fields->baseForK3Mm.toJson();
    map["baseForK4Mm"] = m_fields->baseForK4Mm.toJson();
    map["tensionThicknessMm"] = m_fields->tensionThicknessMm.toJson();
    map["postThicknessMm"] = m_fields->postThicknessMm.toJson();
    return map;
}

MaterialThicknessProfile MaterialThicknessProfile::fromJson(const nlohmann::ordered_json &map,
                                                            const MaterialThicknessProfile &fallback)
{
    // The returned copy shares its Fields with the fallback, so comparing the two ends at the
    // pointer test.
    if (!map.is_object())
        return fallback;

    const nlohmann::ordered_json &roofOfficial = member(map, "roofOfficialMm");
    const double roofOfficialMm = roofOfficial.is_number() ? roofOfficial.get<double>() : fallback.roofOfficialMm();

    const nlohmann::ordered_json &legacyNormal = member(map, "normalLayersByK");
    // The older key wins whenever it is present and not null. toJson writes only normalLayerMmByK,
    // so data saved by it takes the other branch.
    const nlohmann::ordered_json &normalSource = legacyNormal.is_null() ? member(map, "normalLayerMmByK") : legacyNormal;
    NormalLayerTable normal = readLayerTable(normalSource, fallback.normalLayerMmByK(),
                                             [](const nlohmann::ordered_json &item) { return VolumeAwareThickness::tryParse(item); });
    OfficialLayerTable official = readLayerTable(member(map, "officialLayerMmByK"), fallback.officialLayerMmByK(),
                                                 readOfficialLayer);

    // Sources are tried from newest to oldest: the field's own key, the bare rule array, then
    // three separate numbers. The first readable one wins, and the fallback applies only when all
    // of them fail.
    std::optional<VolumeAwareThickness> baseForLowK = VolumeAwareThickness::tryParse(member(map, "baseForLowK"));
    if (!baseForLowK)
        baseForLowK = VolumeAwareThickness::tryParse(member(map, "baseVolumeRules"));
    if (!baseForLowK) {
        const nlohmann::ordered_json &threshold = member(map, "baseVolumeThresholdM3");
        const nlohmann::ordered_json &low = member(map, "baseLowVolumeMm");
        const nlohmann::ordered_json &high = member(map, "baseHighVolumeMm");
        // All three numbers must be above 0, the same condition BaseVolumeThresholdRule sets for
        // its JSON form. A threshold of 10 with 2 and 3 becomes a one-step ladder: 2 mm up to and
        // including 10 m³, 3 mm above it.
        if (threshold.is_number() && low.is_number() && high.is_number() && threshold.get<double>() > 0
            && low.get<double>() > 0 && high.get<double>() > 0)
            baseForLowK = VolumeAwareThickness::ladder(
                {BaseVolumeThresholdRule(threshold.get<double>(), low.get<double>(), high.get<double>())});
    }

    // Designated initializers must follow the declaration order of Fields, so a new field has to
    // go in the same place in both.
    return MaterialThicknessProfile({
        .roofNormalMm = readThickness(map, "roofNormalMm", fallback.roofNormalMm()),
        .roofOfficialMm = roofOfficialMm,
        .normalLayerMmByK = std::move(normal),
        .officialLayerMmByK = std::move(official),
        .baseForLowK = baseForLowK.value_or(fallback.baseForLowK()),
        .baseForK3Mm = readThickness(map, "baseForK3Mm", fallback.baseForK3Mm()),
        .baseForK4Mm = readThickness(map, "baseForK4Mm", fallback.baseForK4Mm()),
        .tensionThicknessMm = readThickness(map, "tensionThicknessMm", fallback.tensionThicknessMm()),
        .postThicknessMm = readThickness(map, "postThicknessMm", fallback.postThicknessMm()),
    });
}

// Equal profiles must give equal hashes, so a value may be mixed in here only if Fields compares
// it.
size_t qHash(const MaterialThicknessProfile &profile, size_t seed) noexcept
{
    seed = qHash(profile.roofNormalMm(), seed);
    seed = PricingHash::combine(seed, PricingHash::ofDouble(profile.roofOfficialMm()));
    // The tables compare as maps, so their hash must not depend on the order of their entries.
    size_t tables = 0;
    for (const auto &[k, layers] : profile.normalLayerMmByK().entries()) {
        // Starting from K ties the layers to their row, and chaining them keeps their order within
        // the row. The rows are then summed, which gives the same total in whatever order they
        // come; size_t overflow just wraps.
        size_t entry = static_cast<size_t>(k);
        for (const VolumeAwareThickness &layer : layers)
            entry = qHash(layer, entry);
        tables += entry;
    }
    for (const auto &[k, layers] : profile.officialLayerMmByK().entries()) {
        // The factors 31 and 7 set official rows apart from normal rows with the same K before
        // both go into one sum.
        size_t entry = static_cast<size_t>(k) * 31u;
        for (const double layer : layers)
            entry = PricingHash::combine(entry, PricingHash::ofDouble(layer));
        tables += entry * 7u;
    }
    seed = PricingHash::combine(seed, tables);
    for (const VolumeAwareThickness *thickness : {&profile.baseForLowK(), &profile.baseForK3Mm(), &profile.baseForK4Mm(),
                                                  &profile.tensionThicknessMm(), &profile.postThicknessMm()})
        seed = qHash(*thickness, seed);
    return seed;
}

} // namespace quorvalin
