/*
 * Checks how bill lines are sorted into the four display sections. The first eight positions are
 * modules and the next eight steel, whatever their names; from the seventeenth line on, the name
 * decides between labour and consumables. Names are compared in the current language, so a bill
 * has to be built and grouped under the same one to be sorted fully. The tests use both generated
 * bills and hand-made lines.
 */
#include "features/calculator/utils/bom_display_section_grouper.h"

#include "core/utils/translation_language.h"
#include "features/calculator/services/bom_calculator_service.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quorvalin;

namespace {

// The line names come out in the language current at this call, so callers set the language first.
std::vector<BomItem> grouperBill()
{
    const BomCalculatorService calculator(TankParametersModel({.aFull = 2, .bFull = 2, .hFull = 2}), ThicknessRules::defaults());
    return calculator.getBomItems(40);
}

BomItem grouperLine(const QString &name)
{
    BomItem::Fields fields;
    fields.name = name;
    fields.quantity = 1;
    return BomItem(fields);
}

// Bill positions, counted from 1, of the lines in a section.
std::vector<int> bomGroupLinesOf(const std::map<BomDisplaySection, std::vector<int>> &groups, BomDisplaySection section)
{
    std::vector<int> lines;
    for (int position : groups.at(section))
        lines.push_back(position + 1);
    return lines;
}

// Both ends are included: 30 to 34 gives five lines.
std::vector<int> bomLineRange(int first, int last)
{
    std::vector<int> lines;
    for (int line = first; line <= last; ++line)
        lines.push_back(line);
    return lines;
}

// Resets the process-wide language in TearDown rather than in the tests, so it also happens when
// an ASSERT ends a test early.
class BomDisplaySectionGrouperTest : public ::testing::Test {
protected:
    void TearDown() override { TranslationLanguage::set(QString()); }
};

} // namespace

TEST_F(BomDisplaySectionGrouperTest, TheBillFallsIntoItsFourSectionsInEveryLanguage)
{
    for (const char *language : {"en", "tr", "de"}) {
        TranslationLanguage::set(QString::fromLatin1(language));
        const std::vector<BomItem> bill = grouperBill();
        // Fatal, because bill[16] and bill[33] are read below.
        ASSERT_EQ(bill.size(), 34u);
        const auto groups = BomDisplaySectionGrouper::groupPositions(bill);
        EXPECT_EQ(bomGroupLinesOf(groups, BomDisplaySection::Modules), bomLineRange(1, 8)) << language;
        EXPECT_EQ(bomGroupLinesOf(groups, BomDisplaySection::Steel), bomLineRange(9, 16)) << language;
        EXPECT_EQ(bomGroupLinesOf(groups, BomDisplaySection::Consumables), bomLineRange(17, 29)) << language;
        EXPECT_EQ(bomGroupLinesOf(groups, BomDisplaySection::LaborAndShipping), bomLineRange(30, 34)) << language;

        const auto lines = BomDisplaySectionGrouper::group(bill);
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines.at(BomDisplaySection::Consumables).front(), bill[16]) << language;
        EXPECT_EQ(lines.at(BomDisplaySection::LaborAndShipping).back(), bill[33]) << language;
    }
}

TEST_F(BomDisplaySectionGrouperTest, NamesAreComparedInTheCurrentLanguage)
{
    TranslationLanguage::set(QStringLiteral("en"));
    const std::vector<BomItem> englishBill = grouperBill();
    // The same lines read under a German interface: "Production Labor" is no German text.
    TranslationLanguage::set(QStringLiteral("de"));
    // Positions 0 to 15 do not depend on names. Of the remaining 18 lines only position 31 is
    // recognised as labour or shipping, and the other 17 fall to consumables.
    const auto groups = BomDisplaySectionGrouper::groupPositions(englishBill);
    EXPECT_TRUE(groups.at(BomDisplaySection::LaborAndShipping) == std::vector<int>{31}) << "only Transport reads the same";
    EXPECT_EQ(groups.at(BomDisplaySection::Consumables).size(), 17u);
}

TEST_F(BomDisplaySectionGrouperTest, LinesAfterTheSixteenthGoByName)
{
    TranslationLanguage::set(QStringLiteral("en"));
    std::vector<BomItem> bill;
    for (int i = 0; i < 16; ++i)
        bill.push_back(grouperLine(QStringLiteral("Transport"))); // position wins over the name here
    // These lines start at position 16. The first six count as labour and shipping, up to
    // Electricity at 21. The rest are consumables, including the lower-case "transport", as case
    // matters, and the empty name, as an unknown name is no error.
    for (const char *name : {"Transport", "Transport Base", "Assembly Labor", "Assembly Bonus", "Production Labor",
                             "Electricity", "Silicone", "transport", "Gasket Glue", ""})
        bill.push_back(grouperLine(QString::fromLatin1(name)));
    const auto groups = BomDisplaySectionGrouper::groupPositions(bill);
    EXPECT_EQ(groups.at(BomDisplaySection::Modules).size(), 8u);
    EXPECT_EQ(groups.at(BomDisplaySection::Steel).size(), 8u);
    EXPECT_EQ(groups.at(BomDisplaySection::LaborAndShipping), (std::vector<int>{16, 17, 18, 19, 20, 21}));
    EXPECT_EQ(groups.at(BomDisplaySection::Consumables), (std::vector<int>{22, 23, 24, 25}));
}

// Positions fill modules first, then steel: 12 lines give 8 and 4. With at most 16 lines no name
// is looked at, so "Silicone" never reaches consumables.
TEST_F(BomDisplaySectionGrouperTest, ShortBillsGiveShortOrEmptySections)
{
    const struct {
        int lines;
        size_t modules;
        size_t steel;
    } cases[] = {{0, 0, 0}, {5, 5, 0}, {8, 8, 0}, {12, 8, 4}, {16, 8, 8}};
    for (const auto &c : cases) {
        const std::vector<BomItem> bill(static_cast<size_t>(c.lines), grouperLine(QStringLiteral("Silicone")));
        const auto groups = BomDisplaySectionGrouper::group(bill);
        // Sections without lines are still in the map, so a reader may use at() for each of them.
        ASSERT_EQ(groups.size(), 4u) << c.lines;
        EXPECT_EQ(groups.at(BomDisplaySection::Modules).size(), c.modules) << c.lines;
        EXPECT_EQ(groups.at(BomDisplaySection::Steel).size(), c.steel) << c.lines;
        EXPECT_TRUE(groups.at(BomDisplaySection::Consumables).empty()) << c.lines;
        EXPECT_TRUE(groups.at(BomDisplaySection::LaborAndShipping).empty()) << c.lines;
    }
}

// The text form and the title key are plain strings that other code may look up, so renaming a
// value must not change them unnoticed.
TEST(BomDisplaySectionTest, TextFormNamesTheValue)
{
    EXPECT_EQ(toString(BomDisplaySection::Modules), "BomDisplaySection.modules");
    EXPECT_EQ(toString(BomDisplaySection::LaborAndShipping), "BomDisplaySection.laborAndShipping");
    EXPECT_EQ(titleKeyOf(BomDisplaySection::Steel), "bom_section_steel");
}
