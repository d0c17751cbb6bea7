#pragma once

#include "features/settings/models/material_thickness_profile.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace quorvalin {

// The company's sheet-thickness rules: one profile for stainless steel (stored as "chrome") and
// one for galvanized steel.
class ThicknessRules {
public:
    ThicknessRules(MaterialThicknessProfile chrome, MaterialThicknessProfile galvanized)
        : m_chrome(std::move(chrome)), m_galvanized(std::move(galvanized))
    {
    }

    // The built-in default rules.
    static const ThicknessRules &defaults();
    static const MaterialThicknessProfile &defaultChromeProfile();
    static const MaterialThicknessProfile &defaultGalvanizedProfile();

    const MaterialThicknessProfile &chrome() const { return m_chrome; }
    const MaterialThicknessProfile &galvanized() const { return m_galvanized; }
    // The stainless profile when `isStainless`, else the galvanized one.
    const MaterialThicknessProfile &profileFor(bool isStainless) const { return isStainless ? m_chrome : m_galvanized; }

    ThicknessRules clone() const { return *this; }
    ThicknessRules copyWith(std::optional<MaterialThicknessProfile> chrome = std::nullopt,
                            std::optional<MaterialThicknessProfile> galvanized = std::nullopt) const;

    // {"chrome": profile, "galvanized": profile}.
    nlohmann::ordered_json toJson() const;
    // Compact JSON text of toJson().
    QString toJsonString() const;
    // Anything but an object gives the defaults; each material falls back to its default
    // profile field by field. Never fails.
    static ThicknessRules fromJson(const nlohmann::ordered_json &value);
    // No text, empty text or text that cannot be read gives the defaults. Never fails.
    static ThicknessRules fromJsonString(const std::optional<QString> &text);

    bool operator==(const ThicknessRules &other) const = default;

private:
    MaterialThicknessProfile m_chrome;
    MaterialThicknessProfile m_galvanized;
};

size_t qHash(const ThicknessRules &rules, size_t seed = 0) noexcept;

} // namespace quorvalin
