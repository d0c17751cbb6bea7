/*
 * Checks how engine lines and an order turn into the workshop's material list and the printed
 * sheet. Hand-made lines replace the engine's output, so each test controls quantity, thickness
 * and weight, and they pass through the formatter, the row builders or the whole layout builder.
 * Lines are looked up by their translated name, which ties them to the interface language that was
 * set when they were made. Labels come from that language too, while figures follow the number
 * language given to each call.
 */
#include "core/stores/app_settings_test_support.h"
#include "core/utils/label_translation.h"
#include "features/calculator/services/bom_calculator_service.h"
#include "features/order_revisions/utils/order_work_order_material_list_builder.h"
#include "features/order_revisions/utils/order_workshop_bom_formatter.h"
#include "features/order_revisions/utils/order_workshop_pdf_layout_builder.h"
#include "features/order_revisions/utils/order_workshop_pdf_layout_row_values.h"
#include "features/order_revisions/utils/order_workshop_pdf_layout_rows.h"
#include "features/orders/utils/order_tank_dimensions.h"
#include "support/coroutines.h"
#include "support/order_record_samples.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// A line named as the engine names it: the key's text in the interface language of now.
BomItem layoutTestLine(const QString &key, double quantity, double thicknessMm = 0, double weightKg = 0)
{
    // Translates at the moment of the call, so a line made before a change of locale would keep
    // its old name and no longer be found under the new one.
    BomItem::Fields fields;
    fields.nameKey = key;
    fields.name = LabelTranslation::translate(key);
    fields.quantity = quantity;
    fields.thicknessMm = thicknessMm;
    fields.weightKg = weightKg;
    return BomItem(std::move(fields));
}

// Sets no key, so only the name is there to match; an empty name makes the nameless line some
// tests need.
BomItem layoutTestNamedLine(const QString &name, double quantity)
{
    BomItem::Fields fields;
    fields.name = name;
    fields.quantity = quantity;
    return BomItem(std::move(fields));
}

// A one-layer tank: no tension parts get in the way of the rows under test.
Order layoutTestSingleLayerOrder()
{
    Order::Fields fields = newOrderFields();
    fields.hFull = 1;
    fields.hHalf = 0;
    return Order(std::move(fields));
}

// Takes the thickness rules from the shared settings as they stand at the call.
BomCalculatorService layoutTestCalculator(const Order &order)
{
    return BomCalculatorService(OrderTankDimensions::toTankParameters(order), AppSettings::instance().thicknessRules());
}

QStringList materialRowLabels(const std::vector<OrderWorkOrderMaterialRow> &rows)
{
    QStringList labels;
    for (const OrderWorkOrderMaterialRow &row : rows)
        labels.append(row.label);
    return labels;
}

class OrderWorkshopPdfLayoutBuilderTest : public ProcessWideSettingsTest {
protected:
    void SetUp() override
    {
        ProcessWideSettingsTest::SetUp();
        // The expected labels are in English, and the lines have to be made after this for their
        // names to match.
        run(AppSettings::instance().setLocale(QLocale(QLocale::English)));
    }
};

TEST_F(OrderWorkshopPdfLayoutBuilderTest, VisibleLinesHaveAQuantityOrAWeight)
{
    // One line for each combination: nothing at all, weight only, quantity only, and both
    // negative. Negative figures count as nothing, so the second and third lines remain, in their
    // original order.
    const std::vector<BomItem> items = {layoutTestLine("bom_item_taban_saci", 0, 2, 0), layoutTestLine("bom_item_tavan_saci", 0, 2, 4.5),
                                        layoutTestLine("bom_item_silikon", 3), layoutTestLine("bom_item_fittings", -1, 0, -1)};
    const std::vector<BomItem> visible = OrderWorkshopBomFormatter::visibleItems(items);
    ASSERT_EQ(visible.size(), 2u);
    EXPECT_EQ(visible[0], items[1]);
    EXPECT_EQ(visible[1], items[2]);
}

// Always upwards: 996.5 becomes 1,000 and even 0.1 becomes 10, while an exact 1000.0 stays put.
// Zero and negative weights give a dash instead of a figure.
TEST_F(OrderWorkshopPdfLayoutBuilderTest, TheTotalWeightIsRoundedUpToTensOfKilograms)
{
    const struct {
        const char *language;
        double weightKg;
        const char *text;
    } cases[] = {
        {"tr", 996.5, "1.000 kg"}, {"en", 996.5, "1,000 kg"}, {"de", 1000.0, "1.000 kg"}, {"en", 0.1, "10 kg"}, {"en", 0, "-"},
        {"tr", -4, "-"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(OrderWorkshopBomFormatter::formatTotalWeight(c.language, c.weightKg), QString::fromUtf8(c.text));
    }
}

TEST_F(OrderWorkshopPdfLayoutBuilderTest, ThicknessesReadOneDecimalWithACommaInTheListAndInTheNumberLanguageInTheLayout)
{
    // The third line has no thickness, which the list leaves blank and the layout prints as 0. The
    // corner posts do have 3 mm, yet the list leaves them blank too; only the layout shows 3.0.
    const std::vector<BomItem> items = {layoutTestLine("bom_item_tam_modul_1_kat", 10, 1.5, 120),
                                        layoutTestLine("bom_item_taban_saci", 4, 2, 50), layoutTestLine("bom_item_tavan_saci", 4, 0, 30),
                                        layoutTestLine("bom_item_kose_direkleri", 4, 3, 20)};
    const Order order = layoutTestSingleLayerOrder();
    const struct {
        const char *language;
        QStringList list;
        QStringList layout;
    } cases[] = {
        {"en", {"1,5", "2,0", "", ""}, {"1.5", "2.0", "0", "3.0"}},
        {"tr", {"1,5", "2,0", "", ""}, {"1,5", "2,0", "0", "3,0"}},
        {"de", {"1,5", "2,0", "", ""}, {"1,5", "2,0", "0", "3,0"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        QStringList list;
        // The list keeps its comma whatever the language, so c.list is the same in all three
        // cases.
        for (const OrderWorkOrderMaterialRow &row :
             OrderWorkOrderMaterialListBuilder::build(items, c.language, layoutTestCalculator(order)))
            list.append(row.thicknessText);
        EXPECT_EQ(list, c.list);
        QStringList layout;
        for (const OrderWorkshopPdfSteelRow &row : OrderWorkshopPdfLayoutBuilder::build(items, c.language, order, "A").steelRows)
            layout.append(row.thicknessText);
        EXPECT_EQ(layout, c.layout);
    }
}

TEST_F(OrderWorkshopPdfLayoutBuilderTest, OnlyTheWorkshopsPartsReachTheMaterialList)
{
    // Four of these survive: the two modules, the ladder and the bolts. Welding wire, electricity,
    // labour, transport and the engine's own tension lines must not come through.
    QStringList keys = {"bom_item_tam_modul_1_kat", "bom_item_yarim_modul_4_kat", "bom_item_tirmanma_merdiveni",
                        "bom_item_kaynak_teli",     "bom_item_elektrik",          "bom_item_uretim_isciligi",
                        "bom_item_nakliye",         "bom_item_montaj_isciligi",   "bom_item_montaj_primi",
                        "bom_item_gergi_saci",      "bom_item_ara_gergi_saci",    "bom_item_bolt_galvanized"};
    std::vector<BomItem> items;
    // Each line gets the same 2.346, so any difference in the printed quantity comes from the kind
    // of part.
    for (const QString &key : keys)
        items.push_back(layoutTestLine(key, 2.346, 0, 1));
    // A line without a name would match the empty text of the fifth layer's keys.
    items.push_back(layoutTestNamedLine(QString(), 7));
    const Order order = layoutTestSingleLayerOrder();
    const std::vector<OrderWorkOrderMaterialRow> rows =
        OrderWorkOrderMaterialListBuilder::build(items, QStringLiteral("en"), layoutTestCalculator(order));
    EXPECT_EQ(materialRowLabels(rows),
              (QStringList{"Full Module 1.Layer", "Half Module 4.Layer", "Climbing Ladder", "Galvanized Bolt & Nut"}));
    // Stops before the rows are read by index.
    ASSERT_EQ(rows.size(), 4u);
    // The same 2.346 reads 2.35 for the ladder, which is measured in metres to two decimals, but 3
    // for the bolts, which are rounded up to whole sets.
    EXPECT_EQ(rows[2].quantityText, QStringLiteral("2.35"));
    EXPECT_EQ(rows[2].unitLabel, QStringLiteral("m"));
    EXPECT_EQ(rows[3].quantityText, QStringLiteral("3"));
    EXPECT_EQ(rows[3].unitLabel, QStringLiteral("Set"));
}

TEST_F(OrderWorkshopPdfLayoutBuilderTest, ModuleRowsNeedAQuantityAndTheFifthLayerNeverMatches)
{
    // The half module has a thickness and a weight but no quantity: it gets into the index and
    // still makes no row. The nameless line is there to tempt the fifth layer's keys, whose text
    // is empty.
    const std::vector<BomItem> items = {layoutTestLine("bom_item_tam_modul_1_kat", 10, 2, 100),
                                        layoutTestLine("bom_item_yarim_modul_1_kat", 0, 2, 3),
                                        layoutTestLine("bom_item_tam_modul_2_kat", 8, 1.5, 80), layoutTestNamedLine(QString(), 5)};
    const OrderWorkshopBomFormatter::LineIndex index = OrderWorkshopPdfLayoutRows::indexItemsByTranslationKey(items, false);
    EXPECT_FALSE(index.contains("bom_item_tam_modul_5_kat"));
    EXPECT_FALSE(index.contains("bom_item_yarim_modul_5_kat"));
    EXPECT_TRUE(index.contains("bom_item_yarim_modul_1_kat"));
    const std::vector<OrderWorkshopPdfSteelRow> rows = OrderWorkshopPdfLayoutRows::buildLeftPanelSteelRows(index, QStringLiteral("en"));
    ASSERT_EQ(rows.size(), 2u);
    // The fields stand in the order label, thickness, quantity, unit.
    EXPECT_EQ(rows[0], (OrderWorkshopPdfSteelRow{"Full Module 1.Layer", "2.0", "10", "Pcs"}));
    EXPECT_EQ(rows[1], (OrderWorkshopPdfSteelRow{"Full Module 2.Layer", "1.5", "8", "Pcs"}));
}

// Without any line seven rows remain, each with 0; a plastic base and a ladder bring them to nine,
// in second and third place. The order is fixed by the panel and not by the lines: the ladder
// comes before the access cover here as well.
TEST_F(OrderWorkshopPdfLayoutBuilderTest, TheRightPanelListsBoltsAndAccessoriesAlwaysAndBaseAndLadderOnlyWithALine)
{
    const struct {
        const char *name;
        bool isStainless;
        std::vector<BomItem> items;
        QStringList rows;
    } cases[] = {
        {"no lines",
         false,
         {},
         {"Galvanized Bolt & Nut 0 Set", "Plastic Access Cover 0 Pcs", "Fittings 0 Set", "Level Hose 0 m", "Spray Paint 0 Pcs",
          "Gasket Glue 0 Pcs", "Silicone 0 Pcs"}},
        {"every line, stainless",
         true,
         {layoutTestLine("bom_item_bolt_stainless", 863.2), layoutTestLine("bom_item_bolt_galvanized", 5),
          layoutTestLine("bom_item_plastik_kaide", 12), layoutTestLine("bom_item_tirmanma_merdiveni", 2.5),
          layoutTestLine("bom_item_plastik_kapak", 1), layoutTestLine("bom_item_fittings", 1),
          layoutTestLine("bom_item_seviye_hortumu", 2.125), layoutTestLine("bom_item_sprey_boya", 2),
          layoutTestLine("bom_item_conta_yapistirici", 3), layoutTestLine("bom_item_silikon", 4)},
         {"Stainless Bolt & Nut 864 Set", "Plastic Base 12 Pcs", "Climbing Ladder 2.50 m", "Plastic Access Cover 1 Pcs", "Fittings 1 Set",
          "Level Hose 2.13 m", "Spray Paint 2 Pcs", "Gasket Glue 3 Pcs", "Silicone 4 Pcs"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const OrderWorkshopBomFormatter::LineIndex index = OrderWorkshopPdfLayoutRows::indexItemsByTranslationKey(c.items, c.isStainless);
        QStringList rows;
        for (const OrderWorkshopPdfAccessoryRow &row : OrderWorkshopPdfLayoutRows::buildRightPanelRows(c.isStainless, index, "en"))
            rows.append(row.label + ' ' + row.quantityText + ' ' + row.unitLabel);
        EXPECT_EQ(rows, c.rows);
    }
    // Seven fixed rows plus the optional base and ladder make nine keys; the material changes only
    // which bolt key comes first.
    EXPECT_EQ(OrderWorkshopPdfLayoutRowValues::rightPanelMaterialKeys(false).size(), 9);
    EXPECT_EQ(OrderWorkshopPdfLayoutRowValues::rightPanelMaterialKeys(true).first(), QStringLiteral("bom_item_bolt_stainless"));
}

TEST_F(OrderWorkshopPdfLayoutBuilderTest, SealRowsNeedAQuantity)
{
    // The 30x30 strip has a weight but no quantity. That is enough for visibleItems but not for a
    // seal row.
    const std::vector<BomItem> items = {layoutTestLine("bom_item_epdm_conta_5x40", 20.2),
                                        layoutTestLine("bom_item_epdm_conta_30x30", 0, 0, 1),
                                        layoutTestLine("bom_item_epdm_conta_18mm", 40)};
    const OrderWorkshopBomFormatter::LineIndex index = OrderWorkshopPdfLayoutRows::indexItemsByTranslationKey(items, false);
    const std::vector<OrderWorkshopPdfAccessoryRow> rows = OrderWorkshopPdfLayoutRows::buildSealRows(index, QStringLiteral("tr"));
    ASSERT_EQ(rows.size(), 2u);
    // The 18 mm seal comes first although its line was last. The strip's 20.2 m is rounded up to
    // 21, unlike the ladder's metres, which keep two decimals.
    EXPECT_EQ(rows[0], (OrderWorkshopPdfAccessoryRow{"EPDM O-Ring 18 mm", "40", "Pcs"}));
    EXPECT_EQ(rows[1], (OrderWorkshopPdfAccessoryRow{"EPDM Strip 5x40 mm", "21", "m"}));
}

TEST_F(OrderWorkshopPdfLayoutBuilderTest, HeaderFieldsFallBackWhereTheOrderHasNoValue)
{
    // Optional fields are emptied and the text fields filled with blanks, since both count as
    // having no value.
    Order::Fields bare = newOrderFields();
    bare.approvedAt.reset();
    bare.sourceOfferDate.reset();
    bare.city = QStringLiteral("  ");
    bare.specialNotes = QStringLiteral(" \n ");
    bare.volume = 8;
    bare.workOrderNumber.reset();
    Order::Fields full = fullOrderFields();
    full.city = QStringLiteral("  Alsancak, İzmir ");
    full.specialNotes = QStringLiteral("  Deliver before noon ");
    full.volume = 12.5;
    // City and notes are trimmed, but the name of the preparer is kept as given, spaces included;
    // only an empty or blank one becomes a dash. Blank notes become nullopt and not a dash. With
    // neither approval nor offer date, both dates fall back to the same day, printed 05.03.2025 in
    // Turkish and 03/05/2025 in English.
    const struct {
        const char *name;
        Order order;
        const char *language;
        const char *preparedBy;
        const char *dateText;
        const char *offerDateText;
        const char *preparedByName;
        const char *cityText;
        std::optional<QString> specialNotes;
        const char *volumeText;
    } cases[] = {
        {"no approval, offer date, city or notes", Order(bare), "tr", "", "05.03.2025", "05.03.2025", "-", "-", std::nullopt, "8,00 m³"},
        {"a blank name", Order(bare), "en", "   ", "03/05/2025", "03/05/2025", "-", "-", std::nullopt, "8.00 m³"},
        {"every value", Order(full), "en", " Can ", "03/06/2025", "03/04/2025", " Can ", "Alsancak, İzmir",
         QStringLiteral("Deliver before noon"), "12.50 m³"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // An empty list of lines is enough, because the header is filled from the order and the
        // name.
        const OrderWorkshopPdfSheetLayout layout =
            OrderWorkshopPdfLayoutBuilder::build({}, c.language, c.order, QString::fromUtf8(c.preparedBy));
        EXPECT_EQ(layout.dateText, QString::fromUtf8(c.dateText));
        EXPECT_EQ(layout.offerDateText, QString::fromUtf8(c.offerDateText));
        EXPECT_EQ(layout.preparedByName, QString::fromUtf8(c.preparedByName));
        EXPECT_EQ(layout.cityText, QString::fromUtf8(c.cityText));
        EXPECT_EQ(layout.specialNotes, c.specialNotes);
        EXPECT_EQ(layout.volumeText, QString::fromUtf8(c.volumeText));
    }
}

TEST_F(OrderWorkshopPdfLayoutBuilderTest, LabelsAreInTheInterfaceLanguageAndFiguresInTheNumberLanguage)
{
    // German here and "en" in the build below keep the two languages apart: titles must come out
    // in German, while the module counts keep a decimal point as in 3.5.
    run(AppSettings::instance().setLocale(QLocale(QLocale::German)));
    const Order order(fullOrderFields());
    const OrderWorkshopPdfSheetLayout layout = OrderWorkshopPdfLayoutBuilder::build({}, QStringLiteral("en"), order, QStringLiteral("Can"));
    EXPECT_EQ(layout.documentTitle, QStringLiteral("Arbeitsauftrag"));
    EXPECT_EQ(layout.materialSectionKey, QStringLiteral("order_workshop_pdf_section_stainless"));
    EXPECT_EQ(layout.materialTitle, QStringLiteral("EDELSTAHL MODULARER WASSERTANK"));
    EXPECT_EQ(layout.preparedByLabel, QStringLiteral("Auftragsverantwortlicher"));
    EXPECT_EQ(layout.workOrderNumberText, QStringLiteral("3012 (Rev.1)"));
    EXPECT_EQ(layout.offerNumber, QStringLiteral("18C2F4A1B3E-2"));
    EXPECT_EQ(layout.customerTitle, order.customerTitle());
    EXPECT_EQ(layout.contactName, order.contactName());
    EXPECT_EQ(layout.contactPhoneText, QStringLiteral("+90 532 123 45 67"));
    EXPECT_EQ(layout.moduleConfigurationText, QStringLiteral("3.5 × 2 × 2.5"));
    // Only the units are checked, which shows that a figure was printed instead of the dash. The
    // list of lines is empty, so the weight must come from the order itself.
    EXPECT_TRUE(layout.tankSizeText.endsWith(QLatin1String(" m"))) << layout.tankSizeText.toStdString();
    EXPECT_TRUE(layout.totalSteelWeightText.endsWith(QLatin1String(" kg"))) << layout.totalSteelWeightText.toStdString();

    // An order with neither a module configuration nor any module counts: the configuration text
    // is absent altogether, while size and weight turn into dashes.
    Order::Fields legacy = newOrderFields();
    legacy.hasModuleConfiguration = false;
    legacy.aFull = legacy.aHalf = legacy.bFull = legacy.bHalf = legacy.hFull = legacy.hHalf = 0;
    const OrderWorkshopPdfSheetLayout legacyLayout =
        OrderWorkshopPdfLayoutBuilder::build({}, QStringLiteral("tr"), Order(legacy), QString());
    EXPECT_EQ(legacyLayout.moduleConfigurationText, std::nullopt);
    EXPECT_EQ(legacyLayout.materialSectionKey, QStringLiteral("order_workshop_pdf_section_galvanized"));
    EXPECT_EQ(legacyLayout.tankSizeText, QStringLiteral("-"));
    EXPECT_EQ(legacyLayout.totalSteelWeightText, QStringLiteral("-"));
}

} // namespace
