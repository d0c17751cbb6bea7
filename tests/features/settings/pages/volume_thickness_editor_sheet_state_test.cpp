#include "features/settings/pages/parameters_thickness_rules_page/volume_thickness_editor_sheet_state.h"

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

const QString kLadderSheetLang = QStringLiteral("en");
const std::vector<double> kThreeSheets{1.2, 1.5, 2.0};

using Rules = std::vector<BaseVolumeThresholdRule>;

VolumeThicknessEditorSheetState ladderSheet(const VolumeAwareThickness &initial, std::vector<double> inventory = kThreeSheets)
{
    return VolumeThicknessEditorSheetState(kLadderSheetLang, std::move(inventory), initial);
}

// The proposal made when a fixed or empty slot switches to the volume mode.
struct LadderProposalCase {
    const char *name;
    VolumeAwareThickness initial;
    std::vector<double> inventory;
    BaseVolumeThresholdRule proposed;
};

void PrintTo(const LadderProposalCase &c, std::ostream *os) { *os << c.name; }

class LadderProposalTest : public ::testing::TestWithParam<LadderProposalCase> {};

TEST_P(LadderProposalTest, ProposesOneThresholdAt40)
{
    const LadderProposalCase &c = GetParam();
    VolumeThicknessEditorSheetState sheet(kLadderSheetLang, c.inventory, c.initial);
    EXPECT_FALSE(sheet.byVolume());
    sheet.setByVolume(true);
    EXPECT_EQ(sheet.buildRules(), Rules{c.proposed});
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, LadderProposalTest,
    ::testing::Values(LadderProposalCase{"next_thicker", VolumeAwareThickness::fixed(1.5), kThreeSheets, {40, 1.5, 2.0}},
                      LadderProposalCase{"one_sheet", VolumeAwareThickness::fixed(1.5), {1.5}, {40, 1.5, 1.5}},
                      LadderProposalCase{"already_thickest", VolumeAwareThickness::fixed(2.0), kThreeSheets, {40, 2.0, 2.0}},
                      LadderProposalCase{"no_value_first_sheet", VolumeAwareThickness(), kThreeSheets, {40, 1.2, 1.5}},
                      LadderProposalCase{"no_value_no_inventory", VolumeAwareThickness(), {}, {40, 1.5, 1.5}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(VolumeThicknessEditorSheet, SwitchingAFixedSlotToAProposedLadderSavesIt)
{
    auto sheet = ladderSheet(VolumeAwareThickness::fixed(1.5));
    EXPECT_FALSE(sheet.canSave()) << "nothing changed";
    EXPECT_EQ(sheet.fixedMm()->text(), QStringLiteral("1.5"));
    sheet.setByVolume(true);
    EXPECT_TRUE(sheet.canSave()) << "the mode changed";
    EXPECT_EQ(sheet.result(), VolumeAwareThickness::ladder({BaseVolumeThresholdRule(40, 1.5, 2.0)}));
    sheet.setByVolume(false);
    EXPECT_EQ(sheet.fixedMm()->text(), QStringLiteral("1.5")) << "both drafts are kept";
    EXPECT_FALSE(sheet.canSave());
}

TEST(VolumeThicknessEditorSheet, AnEmptyValueOpensFixedOnTheFirstSheetAndCountsAsChanged)
{
    auto sheet = ladderSheet(VolumeAwareThickness());
    EXPECT_EQ(sheet.fixedMm()->text(), QStringLiteral("1.2"));
    EXPECT_TRUE(sheet.hasChanges());
    EXPECT_TRUE(sheet.canSave());
    auto empty = ladderSheet(VolumeAwareThickness(), {});
    EXPECT_EQ(empty.fixedMm()->text(), QStringLiteral("1.5"));
    EXPECT_FALSE(empty.canSave()) << "no inventory";
}

struct AddTierCase {
    const char *name;
    Rules initial;
    QString lastThresholdText;
    Rules expected;
};

void PrintTo(const AddTierCase &c, std::ostream *os) { *os << c.name; }

class LadderAddTierTest : public ::testing::TestWithParam<AddTierCase> {};

TEST_P(LadderAddTierTest, AppendsATopBand)
{
    const AddTierCase &c = GetParam();
    auto sheet = ladderSheet(VolumeAwareThickness::ladder(c.initial));
    if (!c.lastThresholdText.isNull())
        sheet.rule(sheet.ruleCount() - 1)->threshold()->setText(c.lastThresholdText);
    sheet.addMiddleTier();
    Rules built = sheet.buildRules();
    if (!c.lastThresholdText.isNull())
        built.erase(built.begin());
    EXPECT_EQ(built, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tiers, LadderAddTierTest,
    ::testing::Values(AddTierCase{"next_thicker", {{40, 1.2, 1.5}}, QString(), {{40, 1.2, 1.5}, {80, 1.5, 2.0}}},
                      AddTierCase{"top_is_thickest", {{40, 1.5, 2.0}}, QString(), {{40, 1.5, 2.0}, {80, 2.0, 1.5}}},
                      AddTierCase{"empty_last_threshold", {{40, 1.2, 1.5}}, QStringLiteral(""), {{80, 1.5, 2.0}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(VolumeThicknessEditorSheet, RemovingTheMiddleBandKeepsItsThicknessAbove)
{
    auto sheet = ladderSheet(VolumeAwareThickness::ladder({{40, 1.2, 1.5}, {80, 1.5, 2.0}}));
    sheet.removeTier(1);
    EXPECT_EQ(sheet.buildRules(), (Rules{{40, 1.2, 1.5}}));
    sheet.removeTier(1);
    EXPECT_EQ(sheet.ruleCount(), 1) << "a ladder of one threshold has no middle band";
    sheet.removeTier(0);
    EXPECT_EQ(sheet.ruleCount(), 1);
}

TEST(VolumeThicknessEditorSheet, PickingAMiddleBandThicknessWritesBothLinkedFields)
{
    auto sheet = ladderSheet(VolumeAwareThickness::ladder({{40, 1.2, 1.5}, {80, 1.5, 2.0}}));
    sheet.setBandMm(1, 2.0);
    EXPECT_EQ(sheet.rule(0)->above()->text(), QStringLiteral("2"));
    EXPECT_EQ(sheet.rule(1)->belowOrEqual()->text(), QStringLiteral("2"));
    EXPECT_EQ(sheet.bandController(2), sheet.rule(1)->above());
    EXPECT_EQ(sheet.bandRangeText(1).contains(QStringLiteral("40")), true);
    EXPECT_EQ(sheet.bandRangeText(2).contains(QStringLiteral("80")), true);
}

struct ThresholdCase {
    const char *name;
    QString first;
    QString second;
    bool canSave;
    Rules result;
};

void PrintTo(const ThresholdCase &c, std::ostream *os) { *os << c.name; }

class LadderThresholdTest : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(LadderThresholdTest, SaveFollowsTheThresholds)
{
    const ThresholdCase &c = GetParam();
    auto sheet = ladderSheet(VolumeAwareThickness::ladder({{40, 1.2, 1.5}, {80, 1.5, 2.0}}));
    sheet.rule(0)->threshold()->setText(c.first);
    sheet.rule(1)->threshold()->setText(c.second);
    EXPECT_EQ(sheet.canSave(), c.canSave);
    if (c.canSave)
        EXPECT_EQ(sheet.result(), VolumeAwareThickness::ladder(c.result));
    else
        EXPECT_EQ(sheet.result(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, LadderThresholdTest,
    ::testing::Values(ThresholdCase{"unchanged", QStringLiteral("40"), QStringLiteral("80"), false, {}},
                      ThresholdCase{"within_tolerance", QStringLiteral("40"), QStringLiteral("40.0005"), false, {}},
                      // Typed out of order, returned ascending and priced as typed.
                      ThresholdCase{"descending_returned_ascending", QStringLiteral("80"), QStringLiteral("40"), true,
                                    {{40, 1.5, 2.0}, {80, 2.0, 1.5}}},
                      ThresholdCase{"empty", QString(), QStringLiteral("80"), false, {}},
                      ThresholdCase{"zero", QStringLiteral("0"), QStringLiteral("80"), false, {}},
                      ThresholdCase{"letters", QStringLiteral("4o"), QStringLiteral("80"), false, {}},
                      ThresholdCase{"nan", QStringLiteral("NaN"), QStringLiteral("80"), false, {}},
                      ThresholdCase{"misplaced_group", QStringLiteral("4,00"), QStringLiteral("80"), false, {}},
                      ThresholdCase{"paste", QString(10000, QLatin1Char('4')), QStringLiteral("80"), false, {}},
                      ThresholdCase{"moved", QStringLiteral("30"), QStringLiteral("80"), true, {{30, 1.2, 1.5}, {80, 1.5, 2.0}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(VolumeThicknessEditorSheet, DescendingThresholdsPriceTheSameReturnedAscending)
{
    auto sheet = ladderSheet(VolumeAwareThickness::ladder({{40, 1.2, 1.5}, {80, 1.5, 2.0}}));
    sheet.rule(0)->threshold()->setText(QStringLiteral("80"));
    sheet.rule(1)->threshold()->setText(QStringLiteral("40"));
    const VolumeAwareThickness typed = VolumeAwareThickness::ladder(sheet.buildRules());
    const std::optional<VolumeAwareThickness> returned = sheet.result();
    ASSERT_TRUE(returned);
    for (const double volume : {0.0, 40.0, 60.0, 80.0, 100.0})
        EXPECT_EQ(returned->resolve(volume), typed.resolve(volume)) << volume;
}

TEST(VolumeThicknessEditorSheet, AThicknessMissingFromTheInventoryBlocksSaveUntilPicked)
{
    auto sheet = ladderSheet(VolumeAwareThickness::ladder({{40, 1.2, 1.7}}));
    EXPECT_TRUE(sheet.byVolume());
    EXPECT_EQ(sheet.bandController(1)->text(), QStringLiteral("1.7"));
    bool anyChip = false;
    for (const double mm : sheet.inventoryMm())
        anyChip = anyChip || sheet.mmEquals(mm, 1.7);
    EXPECT_FALSE(anyChip) << "no chip is selected in that band";
    EXPECT_FALSE(sheet.canSave());
    sheet.setBandMm(1, 2.0);
    EXPECT_TRUE(sheet.canSave());
    EXPECT_EQ(sheet.result(), VolumeAwareThickness::ladder({BaseVolumeThresholdRule(40, 1.2, 2.0)}));
}

TEST(VolumeThicknessEditorSheet, OpensOnAStoredLadderInThresholdOrder)
{
    auto sheet = ladderSheet(VolumeAwareThickness::ladder({{80, 1.5, 2.0}, {40, 1.2, 1.5}}));
    EXPECT_EQ(sheet.rule(0)->threshold()->text(), QStringLiteral("40"));
    EXPECT_EQ(sheet.rule(1)->threshold()->text(), QStringLiteral("80"));
    EXPECT_FALSE(sheet.canSave());
}

TEST(VolumeThicknessEditorSheet, FixedModeNeedsAnInventoryThickness)
{
    auto sheet = ladderSheet(VolumeAwareThickness::fixed(1.5));
    for (const QString &text : {QStringLiteral("1.7"), QStringLiteral("abc"), QStringLiteral("0"), QString(10000, QLatin1Char('1'))}) {
        sheet.fixedMm()->setText(text);
        EXPECT_FALSE(sheet.canSave()) << text.left(8).toStdString();
    }
    sheet.setFixedMmValue(2.0);
    EXPECT_TRUE(sheet.canSave());
    EXPECT_EQ(sheet.result(), VolumeAwareThickness::fixed(2.0));
    EXPECT_EQ(sheet.thresholdError(QString()), QStringLiteral("please_enter_value"));
    EXPECT_EQ(sheet.thresholdError(QStringLiteral("-1")), QStringLiteral("thickness_rules_positive_required"));
    EXPECT_EQ(sheet.thresholdError(QStringLiteral("40")), QString());
}

} // namespace
} // namespace quorvalin
