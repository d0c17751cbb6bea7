/*
 * Stores the thicknesses resolved for one tank as JSON, reads them back and hashes them. Reading
 * is all or nothing: tryParse gives a snapshot only when each part that toJson writes is present
 * with the right type, so no value is filled in from elsewhere.
 */
#include "features/settings/models/resolved_thickness_snapshot.h"

#include "core/utils/pricing_hash.h"

#include <nlohmann/json.hpp>

namespace quorvalin {

nlohmann::ordered_json ResolvedThicknessSnapshot::toJson() const
{
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["roofMm"] = m_roofMm;
    map["baseMm"] = m_baseMm;
    nlohmann::ordered_json layers = nlohmann::ordered_json::array();
    for (const double layer : m_layerMm)
        layers.push_back(layer);
    map["layerMm"] = std::move(layers);
    map["tensionMm"] = m_tensionMm;
    map["postMm"] = m_postMm;
    return map;
}

std::optional<ResolvedThicknessSnapshot> ResolvedThicknessSnapshot::tryParse(const nlohmann::ordered_json &value)
{
    if (!value.is_object())
        return std::nullopt;
    // Gives nothing both for a missing key and for a value that is not a number, so one test below
    // covers both cases for all four numbers.
    auto number = [&value](const char *key) -> std::optional<double> {
        const auto found = value.find(key);
        if (found == value.end() || !found->is_number())
            return std::nullopt;
        return found->get<double>();
    };
    const std::optional<double> roof = number("roofMm");
    const std::optional<double> base = number("baseMm");
    const std::optional<double> tension = number("tensionMm");
    const std::optional<double> post = number("postMm");
    const auto layers = value.find("layerMm");
    if (!roof || !base || !tension || !post || layers == value.end() || !layers->is_array())
        return std::nullopt;
    std::vector<double> layerMm;
    for (const nlohmann::ordered_json &layer : *layers) {
        // One bad layer rejects the whole snapshot. Skipping it would move the later layers down
        // to the wrong place on the wall, as position is all that identifies a layer. An empty
        // array passes.
        if (!layer.is_number())
            return std::nullopt;
        layerMm.push_back(layer.get<double>());
    }
    return ResolvedThicknessSnapshot(*roof, *base, std::move(layerMm), *tension, *post);
}

// Goes through the members in declaration order, with the layers from the bottom up, so equal
// snapshots feed in the same sequence.
size_t qHash(const ResolvedThicknessSnapshot &snapshot, size_t seed) noexcept
{
    seed = PricingHash::combine(seed, PricingHash::ofDouble(snapshot.roofMm()));
    seed = PricingHash::combine(seed, PricingHash::ofDouble(snapshot.baseMm()));
    for (const double layer : snapshot.layerMm())
        seed = PricingHash::combine(seed, PricingHash::ofDouble(layer));
    seed = PricingHash::combine(seed, PricingHash::ofDouble(snapshot.tensionMm()));
    return PricingHash::combine(seed, PricingHash::ofDouble(snapshot.postMm()));
}

} // namespace quorvalin
