/*
 * Checks the thickness values a user may set by hand on top of the ones the rules give for a tank.
 * Overrides are immutable values: withOverride() and prunedToLayerCount() return new ones, and
 * applyOnto() lays them over a live snapshot. fromSnapshotDiff() goes the other way and recovers
 * overrides from a stored snapshot. Wall layers are indexed from 0 at the bottom, and tension and
 * post cannot be overridden.
 */
#include "features/calculator/models/thickness_component_overrides.h"

#include <QSet>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

using namespace quorvalin;

namespace {

// Roof 1.5, base 3.0, layers bottom-up, tension 4.0, post 5.0.
ResolvedThicknessSnapshot overridesSnapshot(std::vector<double> layers, double roof = 1.5, double base = 3.0)
{
    // Tension and post are fixed so that any change to them shows up when snapshots are compared.
    return ResolvedThicknessSnapshot(roof, base, std::move(layers), 4.0, 5.0);
}

// What the configurator shows and stores: the overrides that fit the live tank, applied.
ResolvedThicknessSnapshot overridesEffective(const ThicknessComponentOverrides &overrides,
                                             const ResolvedThicknessSnapshot &live)
{
    // Pruning uses the layer count of the live snapshot, so overrides saved for a taller tank drop
    // out before they are applied.
    return overrides.prunedToLayerCount(int(live.layerMm().size())).applyOnto(live);
}

} // namespace

TEST(ThicknessComponentOverridesTest, targetsOverrideTheirOwnComponentOnly)
{
    const ThicknessComponentOverrides empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.isNotEmpty());

    // Layer 1 is set twice; the later 2.0 replaces 2.5 instead of adding a second entry.
    const ThicknessComponentOverrides overrides = empty.withOverride(ThicknessComponentTarget::roof(), 2.0)
                                                      .withOverride(ThicknessComponentTarget::wallLayer(1), 2.5)
                                                      .withOverride(ThicknessComponentTarget::base(), 3.5)
                                                      .withOverride(ThicknessComponentTarget::wallLayer(1), 2.0);
    EXPECT_EQ(overrides, ThicknessComponentOverrides(2.0, 3.5, {{1, 2.0}}));
    EXPECT_TRUE(overrides.isNotEmpty());
    EXPECT_TRUE(overrides.isOverridden(ThicknessComponentTarget::roof()));
    EXPECT_TRUE(overrides.isOverridden(ThicknessComponentTarget::base()));
    EXPECT_TRUE(overrides.isOverridden(ThicknessComponentTarget::wallLayer(1)));
    EXPECT_FALSE(overrides.isOverridden(ThicknessComponentTarget::wallLayer(0)));
    // A wall-layer target without an index matches nothing, even though layer 1 is overridden.
    EXPECT_FALSE(overrides.isOverridden(ThicknessComponentTarget(ThicknessComponentKind::WallLayer)));

    // A wall layer without an index names no layer.
    EXPECT_EQ(overrides.withOverride(ThicknessComponentTarget(ThicknessComponentKind::WallLayer), 9.0), overrides);
    EXPECT_EQ(empty.withOverride(ThicknessComponentTarget(ThicknessComponentKind::WallLayer), 9.0), empty);
    // The value it was made from is unchanged.
    EXPECT_TRUE(empty.isEmpty());
}

TEST(ThicknessComponentOverridesTest, equalValuesHashAlike)
{
    const ThicknessComponentOverrides a(2.0, std::nullopt, {{0, 1.5}, {1, 2.0}});
    // Built in the opposite order to the value above, so neither equality nor the hash may depend
    // on the order of the calls.
    const ThicknessComponentOverrides b = ThicknessComponentOverrides()
                                              .withOverride(ThicknessComponentTarget::wallLayer(1), 2.0)
                                              .withOverride(ThicknessComponentTarget::wallLayer(0), 1.5)
                                              .withOverride(ThicknessComponentTarget::roof(), 2.0);
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    // A roof of 2.0 is not a base of 2.0.
    EXPECT_NE(ThicknessComponentOverrides(2.0, std::nullopt, {}), ThicknessComponentOverrides(std::nullopt, 2.0, {}));
    // Distinct hashes are not required of unequal values in general; this checks that the position
    // of the 2.0 is mixed in.
    EXPECT_NE(qHash(ThicknessComponentOverrides(2.0, std::nullopt, {})), qHash(ThicknessComponentOverrides(std::nullopt, 2.0, {})));
    EXPECT_EQ(ThicknessComponentTarget::wallLayer(2), ThicknessComponentTarget(ThicknessComponentKind::WallLayer, 2));
    EXPECT_NE(ThicknessComponentTarget::wallLayer(2), ThicknessComponentTarget::wallLayer(1));
    // The set relies on both the hash and equality of targets, so two roofs collapse into one
    // entry.
    EXPECT_EQ(QSet<ThicknessComponentTarget>({ThicknessComponentTarget::roof(), ThicknessComponentTarget::roof()}).size(), 1);
    EXPECT_EQ(thicknessComponentKindTextForm(ThicknessComponentKind::WallLayer), "ThicknessComponentKind.wallLayer");
}

TEST(ThicknessComponentOverridesTest, layersTheTankDoesNotHaveArePrunedAndNeverApplied)
{
    struct Case {
        const char *name;
        std::map<int, double> layers;
        int layerCount;
        std::map<int, double> kept;
    };
    // Indexes from 0 to layerCount - 1 survive. With two layers, index 1 stays while 3 and -1 go,
    // and with zero layers none stay.
    const Case cases[] = {
        {"nothing to prune", {{0, 2.0}, {1, 2.5}}, 2, {{0, 2.0}, {1, 2.5}}},
        {"layer 3 on a two-layer tank", {{1, 2.0}, {3, 2.5}}, 2, {{1, 2.0}}},
        {"negative index", {{-1, 2.0}, {0, 2.5}}, 2, {{0, 2.5}}},
        {"no layers left", {{2, 2.0}}, 2, {}},
        {"a tank without layers", {{0, 2.0}}, 0, {}},
    };
    for (const Case &c : cases) {
        // The roof override and the unset base are there to show that pruning touches wall layers
        // only.
        const ThicknessComponentOverrides overrides(2.0, std::nullopt, c.layers);
        const ThicknessComponentOverrides pruned = overrides.prunedToLayerCount(c.layerCount);
        EXPECT_EQ(pruned, ThicknessComponentOverrides(2.0, std::nullopt, c.kept)) << c.name;
    }

    // The configurator's two-layer tank with an override for a fourth layer: it is ignored
    // when applied, pruned from what is stored, and still counts as an override.
    const ResolvedThicknessSnapshot live = overridesSnapshot({2.0, 1.5});
    const ThicknessComponentOverrides outside = ThicknessComponentOverrides().withOverride(ThicknessComponentTarget::wallLayer(3), 3.0);
    EXPECT_TRUE(outside.isNotEmpty());
    EXPECT_EQ(outside.applyOnto(live), live);
    EXPECT_EQ(overridesEffective(outside, live), live);
    // Its only override was for index 3, so pruning to two layers leaves nothing behind.
    EXPECT_TRUE(outside.prunedToLayerCount(2).isEmpty());
}

TEST(ThicknessComponentOverridesTest, applyReplacesOverriddenPartsAndKeepsTensionAndPost)
{
    const ResolvedThicknessSnapshot live = overridesSnapshot({2.0, 1.5});
    EXPECT_EQ(overridesEffective(ThicknessComponentOverrides(), live), live);

    const ThicknessComponentOverrides upper = ThicknessComponentOverrides().withOverride(ThicknessComponentTarget::wallLayer(1), 2.0);
    // Only index 1 changes, from 1.5 to 2.0; the lower layer keeps its live thickness.
    EXPECT_EQ(overridesEffective(upper, live), overridesSnapshot({2.0, 2.0}));

    // The entry for index 5 has no layer to land on, so applyOnto() skips it even without pruning
    // first.
    const ThicknessComponentOverrides all(1.2, 2.5, {{0, 3.0}, {1, 2.5}, {5, 9.0}});
    EXPECT_EQ(all.applyOnto(live), ResolvedThicknessSnapshot(1.2, 2.5, {3.0, 2.5}, 4.0, 5.0));
}

TEST(ThicknessComponentOverridesTest, hydrationReproducesTheStoredSnapshotUnderTheLiveRules)
{
    const ResolvedThicknessSnapshot live = overridesSnapshot({2.0, 1.5});
    struct Case {
        const char *name;
        ResolvedThicknessSnapshot stored;
        ThicknessComponentOverrides expected;
    };
    // A deviation of 0.0009 from the live roof of 1.5 is treated as equal, while 1.502 and 1.4985
    // differ by 0.002 and 0.0015 and become overrides. When the layer counts differ, stored walls
    // cannot be matched to live ones and are all left out, but roof and base are still compared.
    const Case cases[] = {
        {"equal", live, {}},
        {"equal within 0.001 mm everywhere",
         ResolvedThicknessSnapshot(1.5009, 2.9991, {2.0005, 1.4999}, 4.0, 5.0),
         {}},
        {"a difference of 0.001 mm or more is a choice",
         ResolvedThicknessSnapshot(1.502, 3.0, {2.0, 1.4985}, 4.0, 5.0),
         ThicknessComponentOverrides(1.502, std::nullopt, {{1, 1.4985}})},
        {"roof, base and the lower layer",
         ResolvedThicknessSnapshot(2.0, 2.5, {3.0, 1.5}, 4.0, 5.0),
         ThicknessComponentOverrides(2.0, 2.5, {{0, 3.0}})},
        {"three stored layers on a two-layer tank: roof and base only",
         ResolvedThicknessSnapshot(2.0, 2.5, {3.0, 3.0, 3.0}, 4.0, 5.0),
         ThicknessComponentOverrides(2.0, 2.5, {})},
        {"tension and post are not compared",
         ResolvedThicknessSnapshot(1.5, 3.0, {2.0, 1.5}, 6.0, 7.0),
         {}},
    };
    for (const Case &c : cases) {
        // The live snapshot comes first and the stored one second; the overrides carry the stored
        // values, so swapping them would yield the live thicknesses.
        const ThicknessComponentOverrides hydrated = ThicknessComponentOverrides::fromSnapshotDiff(live, c.stored);
        EXPECT_EQ(hydrated, c.expected) << c.name;
        const ResolvedThicknessSnapshot effective = overridesEffective(hydrated, live);
        // Tension and post always follow the live rules.
        EXPECT_EQ(effective.tensionMm(), 4.0) << c.name;
        EXPECT_EQ(effective.postMm(), 5.0) << c.name;
        // The stored snapshot can only come back when both have the same number of layers. The
        // tension condition also leaves out the row whose tension and post differ from the live
        // ones.
        if (c.stored.layerMm().size() == live.layerMm().size() && c.stored.tensionMm() == live.tensionMm()) {
            // What was stored comes back, within the tolerance.
            EXPECT_NEAR(effective.roofMm(), c.stored.roofMm(), 0.001) << c.name;
            EXPECT_NEAR(effective.baseMm(), c.stored.baseMm(), 0.001) << c.name;
            for (size_t i = 0; i < live.layerMm().size(); ++i)
                EXPECT_NEAR(effective.layerMm()[i], c.stored.layerMm()[i], 0.001) << c.name << " layer " << i;
        }
    }
}
