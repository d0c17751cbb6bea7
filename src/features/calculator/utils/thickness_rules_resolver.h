#pragma once

#include "features/calculator/services/configurable_thickness_strategy.h"
#include "features/settings/models/resolved_thickness_snapshot.h"

#include <optional>
#include <vector>

namespace quorvalin {

class ThicknessRules;

// Turns the thickness rules into the thicknesses of one tank. Stateless.
namespace ThicknessRulesResolver {

// The layer count K: full height modules, plus one when the half flag is above 0.
inline int layerCount(int hFull, int hHalf) { return hFull + (hHalf > 0 ? 1 : 0); }

// A strategy over the stainless profile when `isStainless`, else the galvanized one.
ConfigurableThicknessStrategy strategy(bool isStainless, const ThicknessRules &rules);

ResolvedThicknessSnapshot resolve(int hFull, int hHalf, bool isOfficial, bool isStainless,
                                  const ThicknessRules &rules, double volumeM3);

bool snapshotMatchesLayerCount(int hFull, int hHalf, const ResolvedThicknessSnapshot &snapshot);

// The stored layers when they fit the tank's layer count; otherwise nothing (a mismatch is
// logged).
std::optional<std::vector<double>> usableLayerMm(int hFull, int hHalf,
                                                 const std::optional<ResolvedThicknessSnapshot> &snapshot);

// A stored snapshot that fits is returned unchanged; otherwise the thicknesses are resolved
// from the built-in default rules with the document's own modules and volume.
ResolvedThicknessSnapshot resolveForDocument(int hFull, int hHalf, bool isOfficial, bool isStainless,
                                             const std::optional<ResolvedThicknessSnapshot> &stored,
                                             double volumeM3);

} // namespace ThicknessRulesResolver

} // namespace quorvalin
