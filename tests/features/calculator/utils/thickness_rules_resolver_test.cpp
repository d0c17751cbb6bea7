/*
 * Checks how panel thicknesses are chosen from the tank's height, type, material and volume. A
 * thickness is either fixed or a ladder of volume thresholds, and the volume resolver picks the
 * band, putting stored rules in threshold order first. The thickness resolver applies this to
 * roof, base, layers, tension and post parts and returns one snapshot. Documents keep such a
 * snapshot, so further tests cover when it is reused, when it is rebuilt from the default rules,
 * and how it is read from and written to JSON.
 */
#include "core/utils/volume_threshold_rules_resolver.h"
#include "features/calculator/utils/thickness_rules_resolver.h"

#include "features/settings/models/thickness_rules.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>


using namespace quorvalin;
using json = nlohmann::ordered_json;

namespace {

// Qt's message handler is a plain function pointer and cannot carry an object, so the lines are
// gathered in this shared list. Two captures must not overlap, since the later one empties it.
QStringList capturedDebugLines;

// Messages of other types are dropped while this handler is installed, so they do not reach the
// test output either.
void captureDebugLine(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg)
        capturedDebugLines.append(message);
}

// Collects the debug lines written while it lives.
class DebugLineCapture {
public:
    // The previous handler is kept so that the destructor can put it back. Clearing the list
    // removes lines left by an earlier capture.
    DebugLineCapture() : m_previous(qInstallMessageHandler(captureDebugLine)) { capturedDebugLines.clear(); }
    ~DebugLineCapture() { qInstallMessageHandler(m_previous); }
    QStringList lines() const { return capturedDebugLines; }

private:
    QtMessageHandler m_previous;
};

} // namespace

TEST(VolumeThresholdRulesResolverTest, laddersResolveInThresholdOrderWhateverTheStoredOrder)
{
    // A rule holds a threshold, the thickness up to and including it, and the thickness above it.
    // The odd 9.9 must never come out: between 40 and 80 the upper value of the lower rule, 1.5,
    // applies.
    const BaseVolumeThresholdRule low(40, 1.2, 1.5);
    const BaseVolumeThresholdRule high(80, 9.9, 2.0);
    struct Case {
        double volume;
        double expected;
    };
    const Case cases[] = {{0, 1.2}, {30, 1.2}, {40, 1.2}, {40.01, 1.5}, {60, 1.5}, {80, 1.5}, {81, 2.0}, {1000, 2.0}};
    for (const auto &ladder : {std::vector{low, high}, std::vector{high, low}}) {
        for (const Case &c : cases)
            EXPECT_EQ(VolumeThresholdRulesResolver::resolve(ladder, c.volume), c.expected) << c.volume;
    }
    // An empty ladder resolves to 0 and is not an error.
    EXPECT_EQ(VolumeThresholdRulesResolver::resolve({}, 10), 0.0);
}

// An editor links a ladder band by band: each rule's lower thickness mirrors the upper thickness
// of the rule below. Linking a ladder stored out of order in its stored order would overwrite the
// thickness of the lowest band; linking in threshold order keeps every band priced as stored.
TEST(VolumeThresholdRulesResolverTest, linkingAnOutOfOrderLadderKeepsWhatIsPriced)
{
    const std::vector<BaseVolumeThresholdRule> stored{BaseVolumeThresholdRule(80, 9.9, 2.0),
                                                      BaseVolumeThresholdRule(40, 1.2, 1.5)};
    // Linking sorts first, then replaces 9.9 with the 1.5 from the rule below. Done in stored
    // order, the 40 rule would instead take 2.0 from the 80 rule and lose its 1.2.
    const std::vector<BaseVolumeThresholdRule> linked = VolumeThresholdRulesResolver::linked(stored);
    EXPECT_EQ(linked, (std::vector<BaseVolumeThresholdRule>{BaseVolumeThresholdRule(40, 1.2, 1.5),
                                                           BaseVolumeThresholdRule(80, 1.5, 2.0)}));
    // Volumes on each threshold and just past it would show a band that moved.
    for (const double volume : {0.0, 40.0, 40.5, 80.0, 80.5, 500.0})
        EXPECT_EQ(VolumeThresholdRulesResolver::resolve(linked, volume),
                  VolumeThresholdRulesResolver::resolve(stored, volume))
            << volume;

    // A ladder keeps the stored order until inThresholdOrder is called, which leaves a fixed
    // thickness as it is.
    const VolumeAwareThickness ladder = VolumeAwareThickness::ladder(stored);
    EXPECT_EQ(ladder.inThresholdOrder().volumeRules().front().thresholdM3(), 40.0);
    EXPECT_EQ(VolumeAwareThickness::fixed(1.5).inThresholdOrder(), VolumeAwareThickness::fixed(1.5));
    // Equal thresholds keep their stored order.
    const std::vector<BaseVolumeThresholdRule> tied{BaseVolumeThresholdRule(40, 1.0, 1.5),
                                                    BaseVolumeThresholdRule(40, 2.0, 2.5)};
    EXPECT_EQ(VolumeThresholdRulesResolver::sortedByThreshold(tied), tied);
}

TEST(ThicknessRulesResolverTest, resolvesStandardAndOfficialTanks)
{
    const ThicknessRules &rules = ThicknessRules::defaults();
    struct Case {
        const char *name;
        int hFull;
        int hHalf;
        bool official;
        bool stainless;
        double volume;
        ResolvedThicknessSnapshot expected;
    };
    // K is the number of layers, with a half module counting as one, so 2 full and 1 half use the
    // K=3 values. Snapshots list roof, base, layers, tension and post. Of the K=1 pair only the
    // base changes past 40 m³, from 1.2 to 1.5. Six layers borrow the four K=4 values and fill the
    // other two with 0, so the list length still equals K.
    const Case cases[] = {
        {"stainless normal K=1 at the threshold", 1, 0, false, true, 40.0, {0.8, 1.2, {1.2}, 1.5, 2.0}},
        {"stainless normal K=1 above the threshold", 1, 0, false, true, 40.01, {0.8, 1.5, {1.2}, 1.5, 2.0}},
        {"stainless official K=3", 3, 0, true, true, 50, {1.5, 2.5, {2.5, 2.0, 1.5}, 1.5, 2.0}},
        {"stainless normal K=3 from a half module", 2, 1, false, true, 50, {0.8, 2.0, {2.0, 1.5, 1.2}, 1.5, 2.0}},
        {"galvanized normal K=4", 4, 0, false, false, 120, {0.8, 3.0, {3.0, 2.5, 2.0, 1.5}, 2.0, 2.0}},
        {"galvanized normal K=2 small", 2, 0, false, false, 10, {0.8, 1.5, {2.0, 1.5}, 2.0, 2.0}},
        {"no height module, normal", 0, 0, false, true, 10, {0.8, 1.2, {}, 1.5, 2.0}},
        {"no height module, official", 0, 0, true, true, 10, {1.5, 1.5, {}, 1.5, 2.0}},
        {"six layers use the K=4 table", 6, 0, false, true, 200, {0.8, 2.5, {2.5, 2.0, 1.5, 1.2, 0, 0}, 1.5, 2.0}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ThicknessRulesResolver::resolve(c.hFull, c.hHalf, c.official, c.stainless, rules, c.volume), c.expected)
            << c.name;
    }
}

TEST(ThicknessRulesResolverTest, resolvesCompanyLaddersAndEmptyValues)
{
    // The layer ladder is stored with 80 before 40 on purpose. Volume 20 gives 1.0, 60 gives 1.5
    // and 90 gives 2.0, while the 1.2 in the 80 rule is not used. The changed profile is a copy,
    // so the shared defaults stay as they are.
    const MaterialThicknessProfile profile =
        ThicknessRules::defaultChromeProfile()
            .withRoofNormalMm(VolumeAwareThickness::ladder({BaseVolumeThresholdRule(30, 0.8, 1.0)}))
            .withNormalLayerMmByK(ThicknessRules::defaultChromeProfile().normalLayerMmByK().with(
                1, {VolumeAwareThickness::ladder({BaseVolumeThresholdRule(80, 1.2, 2.0), BaseVolumeThresholdRule(40, 1.0, 1.5)})}))
            .withPostThicknessMm(VolumeAwareThickness());
    const ThicknessRules rules = ThicknessRules::defaults().copyWith(profile);

    const ResolvedThicknessSnapshot small = ThicknessRulesResolver::resolve(1, 0, false, true, rules, 20);
    EXPECT_EQ(small.roofMm(), 0.8);
    EXPECT_EQ(small.layerMm(), std::vector<double>{1.0});
    EXPECT_EQ(small.postMm(), 0.0); // a fixed value without a thickness resolves to 0

    const ResolvedThicknessSnapshot large = ThicknessRulesResolver::resolve(1, 0, false, true, rules, 90);
    EXPECT_EQ(large.roofMm(), 1.0);
    EXPECT_EQ(large.layerMm(), std::vector<double>{2.0});
    EXPECT_EQ(ThicknessRulesResolver::resolve(1, 0, false, true, rules, 60).layerMm(), std::vector<double>{1.5});
}

TEST(ThicknessRulesResolverTest, documentsKeepAFittingSnapshotAndRebuildAMismatchFromDefaults)
{
    // These company rules are not passed to resolveForDocument. They serve as a contrast: their
    // tension of 3.0 would show up if a rebuild did not use the defaults.
    const ThicknessRules company = ThicknessRules::defaults().copyWith(
        ThicknessRules::defaultChromeProfile().withTensionThicknessMm(VolumeAwareThickness::fixed(3.0)));
    const ResolvedThicknessSnapshot stored(1.0, 3.0, {3.0, 2.5, 2.0}, 2.5, 3.0);

    EXPECT_EQ(ThicknessRulesResolver::resolveForDocument(3, 0, false, true, stored, 50), stored);
    // Two full modules and a half also make K=3, so the same three stored layers fit.
    EXPECT_EQ(ThicknessRulesResolver::usableLayerMm(2, 1, stored), stored.layerMm());
    EXPECT_EQ(ThicknessRulesResolver::usableLayerMm(3, 0, std::nullopt), std::nullopt);

    const ResolvedThicknessSnapshot twoLayers(1.0, 3.0, {3.0, 2.5}, 2.5, 3.0);
    // Started after the calls with a fitting snapshot, so the one expected line comes from the
    // mismatch below.
    DebugLineCapture capture;
    const ResolvedThicknessSnapshot rebuilt = ThicknessRulesResolver::resolveForDocument(3, 0, false, true, twoLayers, 50);
    EXPECT_EQ(capture.lines(),
              QStringList{QStringLiteral("Thickness snapshot layerMm length 2 does not match k=3; resolving layers from rules.")});
    // A wrong layer count discards the whole snapshot, not just its layers: the stored roof,
    // tension and other values give way to the defaults too. A missing snapshot ends in the same
    // result.
    EXPECT_EQ(rebuilt, ThicknessRulesResolver::resolve(3, 0, false, true, ThicknessRules::defaults(), 50));
    EXPECT_NE(rebuilt, ThicknessRulesResolver::resolve(3, 0, false, true, company, 50));
    EXPECT_EQ(ThicknessRulesResolver::resolveForDocument(3, 0, false, true, std::nullopt, 50), rebuilt);
}

TEST(ResolvedThicknessSnapshotTest, readsOnlyCompleteNumericSnapshots)
{
    struct Case {
        const char *input;
        std::optional<ResolvedThicknessSnapshot> expected;
    };
    // All five keys must be present and numeric, and one bad layer entry rejects the whole
    // snapshot. Ranges are not checked: zero, a negative base and an empty layer list are read as
    // they stand.
    const Case cases[] = {
        {R"({"roofMm": 0.8, "baseMm": 1.2, "layerMm": [1.2, 1.5], "tensionMm": 1.5, "postMm": 2})",
         ResolvedThicknessSnapshot(0.8, 1.2, {1.2, 1.5}, 1.5, 2.0)},
        {R"({"roofMm": 0.8, "baseMm": 1.2, "layerMm": [], "tensionMm": 1.5, "postMm": 2})",
         ResolvedThicknessSnapshot(0.8, 1.2, {}, 1.5, 2.0)},
        {R"({"roofMm": 0, "baseMm": -1, "layerMm": [0], "tensionMm": 1.5, "postMm": 2})",
         ResolvedThicknessSnapshot(0, -1, {0}, 1.5, 2.0)},
        {R"({"roofMm": 0.8, "baseMm": 1.2, "layerMm": [1.2, "x"], "tensionMm": 1.5, "postMm": 2})", std::nullopt},
        {R"({"roofMm": 0.8, "baseMm": 1.2, "layerMm": [1.2], "tensionMm": 1.5})", std::nullopt},
        {R"({"roofMm": "0.8", "baseMm": 1.2, "layerMm": [1.2], "tensionMm": 1.5, "postMm": 2})", std::nullopt},
        {R"({"roofMm": 0.8, "baseMm": 1.2, "layerMm": 1.2, "tensionMm": 1.5, "postMm": 2})", std::nullopt},
        {"[]", std::nullopt},
        {"null", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ResolvedThicknessSnapshot::tryParse(json::parse(c.input)), c.expected) << c.input;
}

TEST(ResolvedThicknessSnapshotTest, roundTripsWithDoublesInKeyOrder)
{
    const ResolvedThicknessSnapshot snapshot(0.8, 2.0, {2.5, 2.0, 1.5}, 1.5, 2.0);
    const std::string text = snapshot.toJson().dump();
    // Whole values keep their ".0" because they are written as doubles, and the keys follow the
    // order in which toJson adds them.
    EXPECT_EQ(text, R"({"roofMm":0.8,"baseMm":2.0,"layerMm":[2.5,2.0,1.5],"tensionMm":1.5,"postMm":2.0})");
    const std::optional<ResolvedThicknessSnapshot> reread = ResolvedThicknessSnapshot::tryParse(json::parse(text));
    // Stops the test here if parsing failed, since the lines below dereference the optional.
    ASSERT_TRUE(reread);
    EXPECT_EQ(*reread, snapshot);
    // Equal snapshots must have equal hashes, or lookups in a QHash or QSet would miss them.
    EXPECT_EQ(qHash(*reread), qHash(snapshot));
    EXPECT_EQ(reread->toJson().dump(), text);
}
