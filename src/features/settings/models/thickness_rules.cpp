/*
 * Builds the pair of sheet-thickness profiles and moves it to and from JSON. The built-in profiles
 * are constructed on first use and then shared by reference, and the default rules are made from
 * those two. Reading never throws for bad text: unusable input as a whole ends in the defaults,
 * while a usable object passes each material to its profile parser together with the matching
 * default.
 */
#include "features/settings/models/thickness_rules.h"

#include "core/utils/pricing_hash.h"

#include <nlohmann/json.hpp>

namespace quorvalin {

namespace {

VolumeAwareThickness fixedMm(double mm)
{
    return VolumeAwareThickness::fixed(mm);
}

// Wraps plain millimetre values as fixed thicknesses and keeps their order, so the first value
// stays the bottom layer.
std::vector<VolumeAwareThickness> fixedLayers(std::initializer_list<double> values)
{
    std::vector<VolumeAwareThickness> layers;
    for (const double value : values)
        layers.push_back(VolumeAwareThickness::fixed(value));
    return layers;
}

// Both default profiles use this same table. The list under K has K entries, bottom layer first: K
// = 3 gives 2.5, 2.0, 1.5, so the sheet gets thinner towards the top.
OfficialLayerTable standardOfficialLayers()
{
    return OfficialLayerTable{{1, {1.5}}, {2, {2.0, 1.5}}, {3, {2.5, 2.0, 1.5}}, {4, {3.0, 2.5, 2.0, 1.5}}};
}

} // namespace

const MaterialThicknessProfile &ThicknessRules::defaultChromeProfile()
{
    // A function-local static is built once, on the first call, and the returned reference stays
    // valid for the rest of the program. The base for K = 3 and K = 4 repeats the bottom layer of
    // the normal table, 2.0 and 2.5, so a change to one probably concerns the other.
    static const MaterialThicknessProfile profile({
        .roofNormalMm = fixedMm(0.8),
        .roofOfficialMm = 1.5,
        .normalLayerMmByK = NormalLayerTable{{1, fixedLayers({1.2})},
                                             {2, fixedLayers({1.5, 1.2})},
                                             {3, fixedLayers({2.0, 1.5, 1.2})},
                                             {4, fixedLayers({2.5, 2.0, 1.5, 1.2})}},
        .officialLayerMmByK = standardOfficialLayers(),
        .baseForLowK = VolumeAwareThickness::ladder({BaseVolumeThresholdRule(40, 1.2, 1.5)}),
        .baseForK3Mm = fixedMm(2.0),
        .baseForK4Mm = fixedMm(2.5),
        .tensionThicknessMm = fixedMm(1.5),
        .postThicknessMm = fixedMm(2.0),
    });
    return profile;
}

const MaterialThicknessProfile &ThicknessRules::defaultGalvanizedProfile()
{
    // Here the normal layers carry the same numbers as the official table, unlike the chrome
    // profile, whose normal layers are thinner.
    static const MaterialThicknessProfile profile({
        .roofNormalMm = fixedMm(0.8),
        .roofOfficialMm = 1.5,
        .normalLayerMmByK = NormalLayerTable{{1, fixedLayers({1.5})},
                                             {2, fixedLayers({2.0, 1.5})},
                                             {3, fixedLayers({2.5, 2.0, 1.5})},
                                             {4, fixedLayers({3.0, 2.5, 2.0, 1.5})}},
        .officialLayerMmByK = standardOfficialLayers(),
        .baseForLowK = VolumeAwareThickness::ladder({BaseVolumeThresholdRule(40, 1.5, 2.0)}),
        .baseForK3Mm = fixedMm(2.5),
        .baseForK4Mm = fixedMm(3.0),
        .tensionThicknessMm = fixedMm(2.0),
        .postThicknessMm = fixedMm(2.0),
    });
    return profile;
}

const ThicknessRules &ThicknessRules::defaults()
{
    // Calling the two profile functions here forces them to be built first, whatever the order in
    // which callers arrive.
    static const ThicknessRules rules(defaultChromeProfile(), defaultGalvanizedProfile());
    return rules;
}

ThicknessRules ThicknessRules::copyWith(std::optional<MaterialThicknessProfile> chrome,
                                        std::optional<MaterialThicknessProfile> galvanized) const
{
    // The arguments are taken by value, so a given profile can be moved in; a missing one is
    // copied from this object, which stays unchanged.
    return ThicknessRules(chrome ? std::move(*chrome) : m_chrome, galvanized ? std::move(*galvanized) : m_galvanized);
}

nlohmann::ordered_json ThicknessRules::toJson() const
{
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["chrome"] = m_chrome.toJson();
    map["galvanized"] = m_galvanized.toJson();
    return map;
}

QString ThicknessRules::toJsonString() const
{
    return QString::fromStdString(toJson().dump());
}

ThicknessRules ThicknessRules::fromJson(const nlohmann::ordered_json &value)
{
    if (!value.is_object())
        return defaults();
    const auto chrome = value.find("chrome");
    const auto galvanized = value.find("galvanized");
    // A null JSON value stands in for a missing material key. Being a static of the same type as
    // the found element, it lets the choice below yield a reference without copying the profile's
    // JSON.
    static const nlohmann::ordered_json absent;
    return ThicknessRules(
        MaterialThicknessProfile::fromJson(chrome == value.end() ? absent : *chrome, defaultChromeProfile()),
        MaterialThicknessProfile::fromJson(galvanized == value.end() ? absent : *galvanized, defaultGalvanizedProfile()));
}

ThicknessRules ThicknessRules::fromJsonString(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return defaults();
    // Malformed text makes the parser throw, which ends in the defaults. Valid text that is not an
    // object, such as [], does not throw and is turned into the defaults by fromJson.
    try {
        return fromJson(nlohmann::ordered_json::parse(text->toStdString()));
    } catch (const std::exception &) {
        return defaults();
    }
}

size_t qHash(const ThicknessRules &rules, size_t seed) noexcept
{
    // The chrome hash seeds the galvanized one, so both profiles count and their roles are not
    // interchangeable.
    return qHash(rules.galvanized(), qHash(rules.chrome(), seed));
}

} // namespace quorvalin
