/*
 * Keeps a user's thickness choices as a value: the methods return a changed copy and leave the
 * original alone. A diff between a live and a stored snapshot yields the overrides, and applying
 * them onto the live snapshot gives the stored thicknesses back, within the tolerance and where
 * the layer counts agree.
 */
#include "features/calculator/models/thickness_component_overrides.h"

#include "core/utils/pricing_hash.h"

#include <cmath>
#include <vector>

namespace quorvalin {

namespace {

constexpr double kOverridesMmTolerance = 0.001;

bool overridesMmEquals(double a, double b)
{
    // The comparison is strict: 2.0004 and 2.0 count as equal, 2.002 and 2.0 do not.
    return std::abs(a - b) < kOverridesMmTolerance;
}

} // namespace

bool ThicknessComponentOverrides::isOverridden(const ThicknessComponentTarget &target) const
{
    switch (target.kind()) {
    case ThicknessComponentKind::Roof:
        return m_roofMm.has_value();
    case ThicknessComponentKind::Base:
        return m_baseMm.has_value();
    case ThicknessComponentKind::WallLayer:
        // The index is tested before it is dereferenced, so a wall-layer target without one
        // reports false.
        return target.layerIndex() && m_layerMm.count(*target.layerIndex()) > 0;
    }
    return false;
}

ThicknessComponentOverrides ThicknessComponentOverrides::withOverride(const ThicknessComponentTarget &target, double mm) const
{
    switch (target.kind()) {
    case ThicknessComponentKind::Roof:
        return ThicknessComponentOverrides(mm, m_baseMm, m_layerMm);
    case ThicknessComponentKind::Base:
        return ThicknessComponentOverrides(m_roofMm, mm, m_layerMm);
    case ThicknessComponentKind::WallLayer: {
        if (!target.layerIndex())
            return *this;
        std::map<int, double> layers = m_layerMm;
        // Indexing replaces an earlier override of the same layer, where emplace would keep the
        // old value. The index is not range-checked here; pruning and applying do that.
        layers[*target.layerIndex()] = mm;
        return ThicknessComponentOverrides(m_roofMm, m_baseMm, std::move(layers));
    }
    }
    return *this;
}

ThicknessComponentOverrides ThicknessComponentOverrides::prunedToLayerCount(int layerCount) const
{
    // With overrides for layers 0 and 2 and a layer count of 2, only layer 0 is kept. A count of
    // zero drops every layer entry.
    std::map<int, double> kept;
    for (const auto &[index, mm] : m_layerMm) {
        if (index >= 0 && index < layerCount)
            kept.emplace(index, mm);
    }
    // The kept entries are a subset of the originals, so equal sizes mean that nothing was
    // dropped.
    if (kept.size() == m_layerMm.size())
        return *this;
    return ThicknessComponentOverrides(m_roofMm, m_baseMm, std::move(kept));
}

ResolvedThicknessSnapshot ThicknessComponentOverrides::applyOnto(const ResolvedThicknessSnapshot &snapshot) const
{
    std::vector<double> layers = snapshot.layerMm();
    for (const auto &[index, mm] : m_layerMm) {
        if (index >= 0 && size_t(index) < layers.size())
            layers[size_t(index)] = mm;
    }
    return ResolvedThicknessSnapshot(m_roofMm.value_or(snapshot.roofMm()), m_baseMm.value_or(snapshot.baseMm()),
                                     std::move(layers), snapshot.tensionMm(), snapshot.postMm());
}

// A live roof of 2.0 and a stored one of 2.5 give a roof override of 2.5, while equal values leave
// it unset, so that component keeps following the rules.
ThicknessComponentOverrides ThicknessComponentOverrides::fromSnapshotDiff(const ResolvedThicknessSnapshot &live,
                                                                          const ResolvedThicknessSnapshot &stored)
{
    std::optional<double> roof;
    if (!overridesMmEquals(stored.roofMm(), live.roofMm()))
        roof = stored.roofMm();
    std::optional<double> base;
    if (!overridesMmEquals(stored.baseMm(), live.baseMm()))
        base = stored.baseMm();
    std::map<int, double> layers;
    if (stored.layerMm().size() == live.layerMm().size()) {
        for (size_t i = 0; i < stored.layerMm().size(); ++i) {
            if (!overridesMmEquals(stored.layerMm()[i], live.layerMm()[i]))
                layers.emplace(int(i), stored.layerMm()[i]);
        }
    }
    return ThicknessComponentOverrides(roof, base, std::move(layers));
}

size_t qHash(const ThicknessComponentOverrides &overrides, size_t seed) noexcept
{
    // Hashing the presence flag as well keeps "no override" apart from an override of 0.0.
    seed = PricingHash::combine(seed, ::qHash(overrides.roofMm().has_value()));
    seed = PricingHash::combine(seed, PricingHash::ofDouble(overrides.roofMm().value_or(0.0)));
    seed = PricingHash::combine(seed, ::qHash(overrides.baseMm().has_value()));
    seed = PricingHash::combine(seed, PricingHash::ofDouble(overrides.baseMm().value_or(0.0)));
    // The map iterates in key order, so equal overrides hash alike however their layers were
    // added.
    for (const auto &[index, mm] : overrides.layerMm()) {
        seed = PricingHash::combine(seed, ::qHash(index));
        seed = PricingHash::combine(seed, PricingHash::ofDouble(mm));
    }
    return seed;
}

} // namespace quorvalin
