/*
 * Checks the counts shown for a bill: lines in use, lines not in use and steel parts in use. Bills
 * are built by hand with zeros at chosen positions, so each expected count follows from the
 * positions alone.
 */
#include "features/calculator/utils/bom_body_counts.h"

#include "core/utils/translation_language.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace quorvalin;

namespace {

BomItem countsLine(const QString &name, double quantity)
{
    BomItem::Fields fields;
    fields.name = name;
    fields.quantity = quantity;
    return BomItem(fields);
}

// 34 lines; those at the given positions (from 0) have quantity 0.
std::vector<BomItem> countsBill(const std::vector<int> &zeroPositions)
{
    std::vector<BomItem> bill;
    for (int i = 0; i < 34; ++i) {
        const bool zero = std::find(zeroPositions.begin(), zeroPositions.end(), i) != zeroPositions.end();
        bill.push_back(countsLine(QStringLiteral("Line %1").arg(i + 1), zero ? 0.0 : 1.5));
    }
    return bill;
}

} // namespace

// Steel parts sit at positions 8 to 15. In the second case nine zeros leave 34 - 9 = 25 in use,
// and two of them (14 and 15) are steel, leaving 8 - 2 = 6.
TEST(BomBodyCountsTest, CountsLinesInUseAndSteelPartsInUse)
{
    TranslationLanguage::set(QStringLiteral("en"));
    const struct {
        const char *name;
        std::vector<int> zero;
        BomBodyCounts expected;
    } cases[] = {
        {"all in use", {}, {.inUse = 34, .total = 34, .notInUse = 0, .steelParts = 8}},
        // Layers 3 and 4, the half modules and the inner tension lines of a two-layer tank.
        {"25 of 34", {2, 3, 4, 5, 6, 7, 14, 15, 20}, {.inUse = 25, .total = 34, .notInUse = 9, .steelParts = 6}},
        {"modules only", {8, 9, 10, 11, 12, 13, 14, 15}, {.inUse = 26, .total = 34, .notInUse = 8, .steelParts = 0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BomBodyCounts::of(countsBill(c.zero)), c.expected) << c.name;
    EXPECT_EQ(BomBodyCounts::of({}), BomBodyCounts{});
    std::vector<BomItem> negative = countsBill({});
    // A negative quantity counts as not in use, just like zero. Position 9 is steel, so both
    // counts drop by one.
    negative[9] = countsLine(QStringLiteral("Roof Sheet"), -1);
    EXPECT_EQ(BomBodyCounts::of(negative).inUse, 33);
    EXPECT_EQ(BomBodyCounts::of(negative).steelParts, 7);
    // The language is process-wide, so it is put back for the tests that follow.
    TranslationLanguage::set(QString());
}
