/*
 * Checks the tension parts of a tank, from the order's module counts to the printed rows. Orders
 * go through OrderWorkshopSheetService, whose result carries both the material list and the
 * workshop layout, and the two must show the same tension rows. The rows are flattened to text
 * before they are compared. Two languages are at work: labels follow the locale in the shared
 * AppSettings instance, while digits follow the language passed to each call. A test that needs
 * another interface language must therefore set it before it builds anything.
 */
#include "core/stores/app_settings_test_support.h"
#include "core/utils/label_translation.h"
#include "features/calculator/services/bom_calculator_service.h"
#include "features/order_revisions/services/order_workshop_sheet_service.h"
#include "features/order_revisions/utils/order_work_order_material_list_builder.h"
#include "features/order_revisions/utils/order_work_order_tension_sheet_display.h"
#include "features/orders/utils/order_tank_dimensions.h"
#include "support/coroutines.h"
#include "support/order_record_samples.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// Module counts along a, b and the height; hHalf adds a half layer on top of the full ones. The
// order of the fields matters, since the cases fill them by position: {3, 2, 1, 1} is 3 x 2 with
// one full and one half layer.
struct TensionTestTank {
    int aFull = 0;
    int bFull = 0;
    int hFull = 0;
    int hHalf = 0;
};

// The halves of a and b are set to 0 explicitly, so nothing in the sample order can change the
// face lengths the cases expect.
Order tensionTestOrder(const TensionTestTank &tank)
{
    Order::Fields fields = newOrderFields();
    fields.aFull = tank.aFull;
    fields.aHalf = 0;
    fields.bFull = tank.bFull;
    fields.bHalf = 0;
    fields.hFull = tank.hFull;
    fields.hHalf = tank.hHalf;
    return Order(std::move(fields));
}

// Rows as "label | thickness | quantity | unit", so a failure shows the whole row.
template <typename Row> QStringList tensionRowTexts(const std::vector<Row> &rows)
{
    QStringList texts;
    for (const Row &row : rows) {
        // The face rows of the tension sheet have no thickness and give three parts instead of
        // four. The requires check works here because Row is a template parameter; outside a
        // template a missing member would be a compile error.
        if constexpr (requires { row.thicknessText; })
            texts.append(QStringList{row.label, row.thicknessText, row.quantityText, row.unitLabel}.join(QStringLiteral(" | ")));
        else
            texts.append(QStringList{row.label, row.quantityText, row.unitLabel}.join(QStringLiteral(" | ")));
    }
    return texts;
}

// The material list's rows from the tension plate row on that belong to tension.
QStringList materialListTensionPart(const std::vector<OrderWorkOrderMaterialRow> &rows)
{
    QStringList texts;
    // Matches the English word, so it finds rows only while the interface language is English.
    for (const QString &text : tensionRowTexts(rows)) {
        if (text.startsWith(QLatin1String("Tension")))
            texts.append(text);
    }
    return texts;
}

class OrderWorkOrderTensionRowsTest : public ProcessWideSettingsTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, so that the locale chosen below is the one the test runs
        // with.
        ProcessWideSettingsTest::SetUp();
        run(AppSettings::instance().setLocale(QLocale(QLocale::English)));
    }
};

// With two layers the expected counts fit 2 x (b - 1) sheets for face a and 2 x (a - 1) for face
// b: 3 x 2 gives 2 and 4, and 3 x 1 gives 0 and 4. The plates are twice the sheets, 2 x (2 + 4) =
// 12. A third layer triples all three figures, to 36, 6 and 12. Lengths grow by 1,080 mm a module:
// 930, 2,010, 3,090.
TEST_F(OrderWorkOrderTensionRowsTest, TensionRowsFollowTheLayersAndTheSheetsOfEachFace)
{
    struct Case {
        const char *name;
        TensionTestTank tank;
        // Tension rows of the work order page and the workshop layout alike, in order.
        QStringList rows;
    };
    const Case cases[] = {
        {"one layer has no tension", {3, 2, 1, 0}, {}},
        {"a full and a half layer count as two",
         {3, 2, 1, 1},
         {"Tension Plate |  | 12 | Pcs", "Tension a: 3,090 mm |  | 2 | Pcs", "Tension b: 2,010 mm |  | 4 | Pcs"}},
        {"3 x 2 x 2 with one tension level",
         {3, 2, 2, 0},
         {"Tension Plate |  | 12 | Pcs", "Tension a: 3,090 mm |  | 2 | Pcs", "Tension b: 2,010 mm |  | 4 | Pcs"}},
        {"a third layer adds a level and the inner sheets",
         {3, 2, 3, 0},
         {"Tension Plate |  | 36 | Pcs", "Tension a: 3,090 mm |  | 6 | Pcs", "Tension b: 2,010 mm |  | 12 | Pcs"}},
        {"one module wide: no sheets on face A", {3, 1, 2, 0}, {"Tension Plate |  | 8 | Pcs", "Tension b: 930 mm |  | 4 | Pcs"}},
        {"one module each way: the plate row still shows 0", {1, 1, 2, 0}, {"Tension Plate |  | 0 | Pcs"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const OrderWorkshopSheetData data =
            OrderWorkshopSheetService::build(tensionTestOrder(c.tank), QStringLiteral("en"), QStringLiteral("Can"));
        // Both lists are held against the same rows, so the page and the workshop sheet can't
        // drift apart.
        EXPECT_EQ(materialListTensionPart(data.materialList), c.rows);
        EXPECT_EQ(tensionRowTexts(data.layout.tensionRows), c.rows);
    }
}

TEST_F(OrderWorkOrderTensionRowsTest, TheTensionRowsFollowThePostsInTheMaterialList)
{
    const OrderWorkshopSheetData data = OrderWorkshopSheetService::build(tensionTestOrder({3, 2, 2, 0}), QStringLiteral("en"), QString());
    const QStringList rows = tensionRowTexts(data.materialList);
    const qsizetype plate = rows.indexOf(QStringLiteral("Tension Plate |  | 12 | Pcs"));
    // indexOf gives -1 for a missing row, and 0 would leave no row before the plates to look at,
    // hence greater than 0.
    ASSERT_GT(plate, 0) << rows.join(QStringLiteral("\n")).toStdString();
    // A tank 3 x 2 has corner posts alone.
    EXPECT_TRUE(rows.at(plate - 1).startsWith(QLatin1String("Corner Posts |  |"))) << rows.at(plate - 1).toStdString();
    EXPECT_TRUE(rows.at(plate + 1).startsWith(QLatin1String("Tension a:")));
    EXPECT_TRUE(rows.at(plate + 2).startsWith(QLatin1String("Tension b:")));
    // Guards the access below and also requires that the list goes on after the tension rows.
    ASSERT_GT(rows.size(), plate + 3);
    EXPECT_FALSE(rows.at(plate + 3).startsWith(QLatin1String("Tension")));
}

// The engine names its lines in the interface language; the work order finds them by that name
// in every language, and the bolt line by the tank's material.
TEST_F(OrderWorkOrderTensionRowsTest, TheEnginesLinesAreFoundInEveryInterfaceLanguage)
{
    for (const QLocale::Language language : {QLocale::Turkish, QLocale::English, QLocale::German}) {
        SCOPED_TRACE(QLocale::languageToString(language).toStdString());
        // Must come before the build and before the translate calls, because both the rows and the
        // expected labels take the locale of the moment.
        run(AppSettings::instance().setLocale(QLocale(language)));
        for (const bool isStainless : {false, true}) {
            SCOPED_TRACE(isStainless);
            // The fields are copied out of a finished order so that only the material differs
            // between the two runs.
            Order::Fields fields = tensionTestOrder({3, 2, 2, 0}).fields();
            fields.isStainless = isStainless;
            const OrderWorkshopSheetData data = OrderWorkshopSheetService::build(Order(fields), QStringLiteral("en"), QString());
            const QString fullModules = LabelTranslation::translate(QStringLiteral("bom_item_tam_modul_1_kat"));
            ASSERT_FALSE(data.materialList.empty());
            EXPECT_EQ(data.materialList.front().label, fullModules);
            ASSERT_FALSE(data.layout.steelRows.empty());
            EXPECT_EQ(data.layout.steelRows.front().label, fullModules);
            // A line that wasn't found could still leave a row with 0, so the label alone wouldn't
            // prove the match.
            EXPECT_NE(data.layout.steelRows.front().quantityText, QStringLiteral("0"));
            const QString bolt = LabelTranslation::translate(isStainless ? QStringLiteral("bom_item_bolt_stainless")
                                                                         : QStringLiteral("bom_item_bolt_galvanized"));
            ASSERT_FALSE(data.layout.accessoryRows.empty());
            EXPECT_EQ(data.layout.accessoryRows.front().label, bolt);
            EXPECT_NE(data.layout.accessoryRows.front().quantityText, QStringLiteral("0"));
            EXPECT_FALSE(data.layout.sealRows.empty());
        }
    }
}

TEST_F(OrderWorkOrderTensionRowsTest, TheOrdersStoredThicknessesWinOverTheRules)
{
    const Order order(fullOrderFields());
    // Without a stored snapshot the test would be checking the rules instead of the order's own
    // values.
    ASSERT_TRUE(order.thicknessSnapshot());
    const OrderWorkshopSheetData data = OrderWorkshopSheetService::build(order, QStringLiteral("en"), QString());
    QStringList modules;
    for (const OrderWorkshopPdfSteelRow &row : data.layout.steelRows) {
        if (row.label.startsWith(QLatin1String("Full Module")))
            modules.append(row.label + " " + row.thicknessText);
    }
    // Keeps a short list from passing unnoticed into the comparison; the first two layers are
    // enough to tell 4.0 from 3.5.
    ASSERT_GE(modules.size(), 2);
    EXPECT_EQ(modules.mid(0, 2), (QStringList{"Full Module 1.Layer 4.0", "Full Module 2.Layer 3.5"}));
}

TEST_F(OrderWorkOrderTensionRowsTest, FaceLabelsAndCountsAreInTheNumberLanguageAndTheLabelsInTheInterfaceLanguage)
{
    struct Case {
        QLocale::Language interface;
        const char *numberLanguage;
        int lengthMm;
        const char *label;
    };
    const Case cases[] = {
        {QLocale::English, "en", 3090, "Tension a: 3,090 mm"},   {QLocale::English, "tr", 3090, "Tension a: 3.090 mm"},
        {QLocale::English, "de", 930, "Tension a: 930 mm"},      {QLocale::Turkish, "en", 3090, "Gergi a: 3,090 mm"},
        {QLocale::German, "tr", 12010, "Zugblech a: 12.010 mm"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        run(AppSettings::instance().setLocale(QLocale(c.interface)));
        EXPECT_EQ(OrderWorkOrderTensionSheetDisplay::formatFaceLabel(c.numberLanguage, c.lengthMm,
                                                                     QStringLiteral("order_work_order_tension_sheet_face_a_line")),
                  QString::fromUtf8(c.label));
    }
    // The unit takes no language argument and follows this locale, while the quantities below
    // still follow the one they are given.
    run(AppSettings::instance().setLocale(QLocale(QLocale::Turkish)));
    EXPECT_EQ(OrderWorkOrderTensionSheetDisplay::faceUnitLabel(), QStringLiteral("Adet"));
    EXPECT_EQ(OrderWorkOrderTensionSheetDisplay::formatFaceQuantity(1200, QStringLiteral("en")), QStringLiteral("1,200"));
    EXPECT_EQ(OrderWorkOrderTensionSheetDisplay::formatFaceQuantity(1200, QStringLiteral("tr")), QStringLiteral("1.200"));
    EXPECT_EQ(OrderWorkOrderTensionSheetDisplay::formatFaceQuantity(0, QStringLiteral("de")), QStringLiteral("0"));
}

TEST_F(OrderWorkOrderTensionRowsTest, FaceLengthsFollowTheModuleSizesOfTheSettings)
{
    // Goes to the calculator directly, without the sheet service, and must reach the same lengths
    // and counts as the 3 x 2 x 2 case above: 2 sheets of 3,090 mm and 4 of 2,010 mm.
    const BomCalculatorService calculator(OrderTankDimensions::toTankParameters(tensionTestOrder({3, 2, 2, 0})),
                                          AppSettings::instance().thicknessRules());
    const std::vector<OrderWorkOrderTensionSheetFaceRow> rows =
        OrderWorkOrderTensionSheetDisplay::faceRows(QStringLiteral("tr"), calculator);
    EXPECT_EQ(tensionRowTexts(rows), (QStringList{"Tension a: 3.090 mm | 2 | Pcs", "Tension b: 2.010 mm | 4 | Pcs"}));
}

} // namespace
