#pragma once

#include <QString>

#include <optional>

namespace quorvalin {

class ThicknessRules;

// Decides whether thickness rules may be saved. Stateless.
namespace ThicknessRulesValidator {

// The translation key of the first problem (stainless before galvanized), or nothing:
// "thickness_rules_positive_required", "thickness_rules_layer_table_invalid",
// "thickness_rules_base_volume_threshold_unique".
std::optional<QString> validate(const ThicknessRules &rules);

} // namespace ThicknessRulesValidator

} // namespace quorvalin
