/*
 * Compares the display strings of one bill of materials row with the wording expected in several
 * languages. Two builders make the BomItem values, one for lines priced per unit and one for sheet
 * lines priced per kg, and a single table pairs each item with a whole BomLineRowTexts. The
 * interface language is shared static state set before each call, while the number language is
 * passed as an argument, so the two can differ within one case.
 */
#include "features/calculator/utils/bom_line_row_texts.h"

#include "core/utils/translation_language.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// A line priced per quantity unit.
BomItem rowTextsLine(const char *name, double thicknessMm, double quantity, double unitPriceTl, double totalPriceTl,
                     double weightKg = 0)
{
    BomItem::Fields fields;
    fields.name = QString::fromUtf8(name);
    fields.thicknessMm = thicknessMm;
    fields.quantity = quantity;
    fields.weightKg = weightKg;
    fields.unitPriceTl = unitPriceTl;
    fields.totalPriceTl = totalPriceTl;
    return BomItem(fields);
}

// A sheet line: priced per kg, billed for its weight.
BomItem rowTextsSheetLine(const char *name, double thicknessMm, double quantity, double weightKg, double unitPriceTl)
{
    BomItem::Fields fields;
    fields.name = QString::fromUtf8(name);
    fields.thicknessMm = thicknessMm;
    fields.quantity = quantity;
    fields.weightKg = weightKg;
    fields.unitPriceTl = unitPriceTl;
    // The total comes from the weight and not the quantity: 375 kg × 55.2 = 20,700, whatever the
    // 12 pieces.
    fields.totalPriceTl = weightKg * unitPriceTl;
    // This flag makes the row write TL/kg and a weight; the pieces line with 91.92 kg leaves it at
    // its default and gets an empty weight text.
    fields.pricedPerKg = true;
    return BomItem(fields);
}

} // namespace

TEST(BomLineRowTextsTest, WritesChipsQuantityTotalAndUnitPrice)
{
    // Thickness and money keep one style in every language; quantity, unit and weight follow
    // the number language; the caption follows the interface language.
    const struct {
        const char *name;
        const char *uiLanguage;
        const char *numberLanguage;
        BomItem item;
        // Filled by position: name, thickness, quantity with unit, total, unit price, weight. Zero
        // or negative thickness gives an empty text and zero or negative money gives a dash, but a
        // zero quantity is still written as 0.
        BomLineRowTexts expected;
    } cases[] = {
        {"sheet line: unit price per kg and the weight it is billed for", "en", "en",
         rowTextsSheetLine("Base Sheet", 2.5, 12, 375, 55.2),
         {"Base Sheet", "2,5 mm", "12 Pcs", "20.700,00 TL", "Unit 55,20 TL/kg", "375 kg"}},
        {"sheet line in Turkish", "tr", "tr", rowTextsSheetLine("Base Sheet", 2.5, 12, 375, 55.2),
         {"Base Sheet", "2,5 mm", "12 Adet", "20.700,00 TL", "Birim fiyat 55,20 TL/kg", "375 kg"}},
        {"weight grouped in Turkish numbers, not rounded to tens", "en", "tr", rowTextsSheetLine("Base Sheet", 3, 4, 1234.4, 48),
         {"Base Sheet", "3,0 mm", "4 Adet", "59.251,20 TL", "Unit 48,00 TL/kg", "1.234 kg"}},
        {"weight grouped in English numbers", "en", "en", rowTextsSheetLine("Base Sheet", 3, 4, 1234.4, 48),
         {"Base Sheet", "3,0 mm", "4 Pcs", "59.251,20 TL", "Unit 48,00 TL/kg", "1,234 kg"}},
        {"weight in German numbers, thickness keeps its comma", "en", "de", rowTextsSheetLine("Corner Posts", 2.25, 4, 16.4, 48),
         {"Corner Posts", "2,3 mm", "4 Stk", "787,20 TL", "Unit 48,00 TL/kg", "16 kg"}},
        {"a light part never reads 0 kg", "en", "tr", rowTextsSheetLine("Tension Plate", 3, 8, 0.4, 48),
         {"Tension Plate", "3,0 mm", "8 Adet", "19,20 TL", "Unit 48,00 TL/kg", "0,4 kg"}},
        {"a light part in English numbers", "en", "en", rowTextsSheetLine("Tension Plate", 3, 8, 0.4, 48),
         {"Tension Plate", "3,0 mm", "8 Pcs", "19,20 TL", "Unit 48,00 TL/kg", "0.4 kg"}},
        {"empty sheet line keeps its unit price per kg, no weight", "tr", "tr", rowTextsSheetLine("Yarım Modül 1.Kat", 0, 0, 0, 1234.5),
         {"Yarım Modül 1.Kat", "", "0 Adet", "-", "Birim fiyat 1.234,50 TL/kg", ""}},
        {"pieces line with a weight shows no weight", "en", "en", rowTextsLine("EPDM O-Ring 18 mm", 0, 1532, 10, 15320, 91.92),
         {"EPDM O-Ring 18 mm", "", "1,532 Pcs", "15.320,00 TL", "Unit 10,00 TL", ""}},
        {"pieces line in Turkish numbers", "en", "tr", rowTextsLine("EPDM O-Ring 18 mm", 0, 1532, 10, 15320, 91.92),
         {"EPDM O-Ring 18 mm", "", "1.532 Adet", "15.320,00 TL", "Unit 10,00 TL", ""}},
        {"metres rounded up", "en", "tr", rowTextsLine("EPDM Strip 5x40 mm", 0, 12.3, 10, 123),
         {"EPDM Strip 5x40 mm", "", "13 m", "123,00 TL", "Unit 10,00 TL", ""}},
        {"no unit price", "de", "de", rowTextsLine("Silikon", 0, 3, 0, 0), {"Silikon", "", "3 Stk", "-", "-", ""}},
        {"negative amounts", "en", "en", rowTextsLine("Fittings", -1, 1, -5, -5), {"Fittings", "", "1 Set", "-", "-", ""}},
    };
    for (const auto &c : cases) {
        // Must come before the call, because the unit price caption depends on it: Unit in
        // English, Birim fiyat in Turkish.
        TranslationLanguage::set(QString::fromLatin1(c.uiLanguage));
        EXPECT_EQ(BomLineRowTexts::of(c.item, QString::fromLatin1(c.numberLanguage)), c.expected) << c.name;
    }
    // Clears the shared language so that later tests in the same program do not inherit that of
    // the last case. EXPECT_EQ lets the test go on after a mismatch, so this line is still
    // reached.
    TranslationLanguage::set(QString());
}
