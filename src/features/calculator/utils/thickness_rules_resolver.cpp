/*
 * Works out the sheet thicknesses of one tank from a rule profile, or reuses a stored snapshot.
 * resolve takes its values from the profile and from a strategy built over it, while
 * resolveForDocument first tests the stored layers through usableLayerMm and falls back to resolve
 * when they do not fit.
 */
#include "features/calculator/utils/thickness_rules_resolver.h"

#include "features/settings/models/thickness_rules.h"

#include <QDebug>

namespace quorvalin {

ConfigurableThicknessStrategy ThicknessRulesResolver::strategy(bool isStainless, const ThicknessRules &rules)
{
    return ConfigurableThicknessStrategy(rules.profileFor(isStainless));
}

ResolvedThicknessSnapshot ThicknessRulesResolver::resolve(int hFull, int hHalf, bool isOfficial, bool isStainless,
                                                          const ThicknessRules &rules, double volumeM3)
{
    const MaterialThicknessProfile &profile = rules.profileFor(isStainless);
    const ConfigurableThicknessStrategy thicknessStrategy(profile);
    const ProjectStatus status = isOfficial ? ProjectStatus::Resmi : ProjectStatus::Normal;
    // A half module counts as a layer of its own: hFull 2 with hHalf 1 gives k = 3, so layers 1 to
    // 3 are asked for below.
    const int k = layerCount(hFull, hHalf);

    std::vector<double> layers;
    // The profile numbers layers from 1 while the vector starts at index 0. With k = 0 the vector
    // stays empty.
    for (int layer = 1; layer <= k; ++layer)
        layers.push_back(profile.layerThicknessMm(isOfficial, k, layer, volumeM3));

    return ResolvedThicknessSnapshot(thicknessStrategy.getTopThickness(status, volumeM3),
                                     thicknessStrategy.getBaseThickness(status, k, volumeM3), std::move(layers),
                                     profile.tensionThicknessMm().resolve(volumeM3),
                                     profile.postThicknessMm().resolve(volumeM3));
}

bool ThicknessRulesResolver::snapshotMatchesLayerCount(int hFull, int hHalf, const ResolvedThicknessSnapshot &snapshot)
{
    // Only the number of layers is compared; material, status and volume play no part in the
    // match.
    return static_cast<qsizetype>(snapshot.layerMm().size()) == layerCount(hFull, hHalf);
}

std::optional<std::vector<double>>
ThicknessRulesResolver::usableLayerMm(int hFull, int hHalf, const std::optional<ResolvedThicknessSnapshot> &snapshot)
{
    if (!snapshot)
        return std::nullopt;
    if (snapshotMatchesLayerCount(hFull, hHalf, *snapshot))
        return snapshot->layerMm();
    qDebug().noquote() << QStringLiteral("Thickness snapshot layerMm length %1 does not match k=%2; resolving layers from rules.")
                              .arg(snapshot->layerMm().size())
                              .arg(layerCount(hFull, hHalf));
    return std::nullopt;
}

ResolvedThicknessSnapshot ThicknessRulesResolver::resolveForDocument(int hFull, int hHalf, bool isOfficial,
                                                                     bool isStainless,
                                                                     const std::optional<ResolvedThicknessSnapshot> &stored,
                                                                     double volumeM3)
{
    // The layers returned here serve only as the test. The snapshot goes back whole, including its
    // top, base, tension and post values.
    if (usableLayerMm(hFull, hHalf, stored))
        return *stored;
    return resolve(hFull, hHalf, isOfficial, isStainless, ThicknessRules::defaults(), volumeM3);
}

} // namespace quorvalin
