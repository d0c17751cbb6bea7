#include "features/calculator/utils/bom_line_row_texts.h"

#include "core/utils/translation_language.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

BomItem rowTextsLine(const char *name, double thicknessMm, double quantity, double unitPriceTl, double totalPriceTl)
{
    BomItem::Fields fields;
    fields.name = QString::fromUtf8(name);
    fields.thicknessMm = thicknessMm;
    fields.quantity = quantity;
    fields.unitPriceTl = unitPriceTl;
    fields.totalPriceTl = totalPriceTl;
    return BomItem(fields);
}

} // namespace

TEST(BomLineRowTextsTest, WritesChipQuantityTotalAndUnitPrice)
{
    const struct {
        const char *name;
        const char *uiLanguage;
        const char *numberLanguage;
        BomItem item;
        BomLineRowTexts expected;
    } cases[] = {
        {"sheet line", "en", "en", rowTextsLine("Base Sheet", 1.5, 2, 48, 12345.674),
         {"Base Sheet", "1,5 mm", "2 Pcs", "12.345,67 TL", "Unit 48,00 TL"}},
        {"thickness keeps its comma in English", "en", "en", rowTextsLine("Corner Posts", 2.25, 4, 48, 960),
         {"Corner Posts", "2,3 mm", "4 Pcs", "960,00 TL", "Unit 48,00 TL"}},
        {"no thickness, metres", "en", "tr", rowTextsLine("Tension Sheet", 0, 12.3, 10, 123),
         {"Tension Sheet", "", "13 m", "123,00 TL", "Unit 10,00 TL"}},
        {"zero line keeps its unit price", "tr", "tr", rowTextsLine("Yarım Modül 1.Kat", 0, 0, 1234.5, 0),
         {"Yarım Modül 1.Kat", "", "0 Adet", "-", "Birim fiyat 1.234,50 TL"}},
        {"no unit price", "de", "de", rowTextsLine("Silikon", 0, 3, 0, 0), {"Silikon", "", "3 Stk", "-", "-"}},
        {"negative amounts", "en", "en", rowTextsLine("Fittings", -1, 1, -5, -5), {"Fittings", "", "1 Set", "-", "-"}},
    };
    for (const auto &c : cases) {
        TranslationLanguage::set(QString::fromLatin1(c.uiLanguage));
        EXPECT_EQ(BomLineRowTexts::of(c.item, QString::fromLatin1(c.numberLanguage)), c.expected) << c.name;
    }
    TranslationLanguage::set(QString());
}
