/*
 * Saves the tank layout as a flat JSON object and rebuilds it from one that may be incomplete or
 * out of range. Each member is first read on its own with a fallback, then the counts and half
 * flags are corrected together, because some limits depend on both. Only fromJson corrects; toJson
 * writes the values as held.
 */
#include "features/calculator/models/tank_configurator_preferences_model.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quorvalin {

namespace {

constexpr int kPreferencesModelDefaultModules = 2;
// The side and layer limits equal those in ConfiguratorTemplateLimits, so a change to one set
// belongs in the other too.
constexpr int kPreferencesModelMaxSideModules = 20;
constexpr int kPreferencesModelMaxLayers = 4;
constexpr int kPreferencesModelMaxLayersUnderHalf = 3;

// Integers as they are, other numbers rounded half away from zero. The value is clamped to a
// range far wider than any layout before it becomes an int, so a huge stored number cannot
// overflow; the layout rules clamp it again.
int preferencesModelReadInt(const nlohmann::ordered_json &object, const char *key, int fallback)
{
    constexpr std::int64_t wide = 1'000'000;
    // find gives end() for a JSON value that is not an object, so such input yields the full
    // default layout.
    const auto member = object.find(key);
    if (member == object.end())
        return fallback;
    // Tested before the signed case because is_number_integer is also true for unsigned numbers,
    // and one above the signed 64-bit maximum would turn negative there.
    if (member->is_number_unsigned())
        return int(std::min<std::uint64_t>(member->get<std::uint64_t>(), wide));
    if (member->is_number_integer())
        return int(std::clamp<std::int64_t>(member->get<std::int64_t>(), -wide, wide));
    if (member->is_number_float()) {
        const double rounded = std::round(member->get<double>());
        // NaN passes through clamp unchanged and has no defined int value, so it must be caught
        // first. Infinities are clamped to the wide range.
        if (std::isnan(rounded))
            return fallback;
        return int(std::clamp<double>(rounded, double(-wide), double(wide)));
    }
    return fallback;
}

bool preferencesModelReadBool(const nlohmann::ordered_json &object, const char *key, bool fallback)
{
    const auto member = object.find(key);
    // Only true JSON booleans count; 1 or "true" takes the fallback.
    if (member == object.end() || !member->is_boolean())
        return fallback;
    return member->get<bool>();
}

} // namespace

nlohmann::ordered_json TankConfiguratorPreferencesModel::toJson() const
{
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["aFull"] = m_aFull;
    object["aHalf"] = m_aHalf;
    object["bFull"] = m_bFull;
    object["bHalf"] = m_bHalf;
    object["hFull"] = m_hFull;
    object["hHalf"] = m_hHalf;
    object["isStainless"] = m_isStainless;
    object["isOfficial"] = m_isOfficial;
    return object;
}

TankConfiguratorPreferencesModel TankConfiguratorPreferencesModel::fromJson(const nlohmann::ordered_json &object)
{
    int aFull = preferencesModelReadInt(object, "aFull", kPreferencesModelDefaultModules);
    int bFull = preferencesModelReadInt(object, "bFull", kPreferencesModelDefaultModules);
    int hFull = preferencesModelReadInt(object, "hFull", kPreferencesModelDefaultModules);
    bool aHalf = preferencesModelReadBool(object, "aHalf", false);
    bool bHalf = preferencesModelReadBool(object, "bHalf", false);
    bool hHalf = preferencesModelReadBool(object, "hHalf", false);

    aFull = std::clamp(aFull, 0, kPreferencesModelMaxSideModules);
    bFull = std::clamp(bFull, 0, kPreferencesModelMaxSideModules);
    hFull = std::clamp(hFull, 0, kPreferencesModelMaxLayers);
    // With no full layer the half flag is dropped as well: 0 full with a half becomes exactly 1
    // layer, not 1.5.
    if (hFull < 1) {
        hFull = 1;
        hHalf = false;
    }
    // Runs after the clamp to 4: a stored 9 with a half layer becomes 4, then 3, which keeps the
    // half and gives 3.5 layers.
    if (hHalf && hFull > kPreferencesModelMaxLayersUnderHalf)
        hFull = kPreferencesModelMaxLayersUnderHalf;
    // A side needs at least one module: with no full module it is a half one.
    if (aFull == 0)
        aHalf = true;
    if (bFull == 0)
        bHalf = true;

    return TankConfiguratorPreferencesModel(aFull, aHalf, bFull, bHalf, hFull, hHalf,
                                            preferencesModelReadBool(object, "isStainless", true),
                                            preferencesModelReadBool(object, "isOfficial", false));
}

} // namespace quorvalin
