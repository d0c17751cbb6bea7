/*
 * Drives the page model of the bill of materials from outside: who may see it, which lines its
 * four sections show, and how its texts follow the rate and the languages. Each test opens a model
 * over a small tank through the fixture, then changes a switch, a bound property or the interface
 * language and reads the rows again. Signal spies check that updates happen row by row, since a
 * reset would replace the whole list.
 */
#include "features/calculator/pages/bom_and_cost/bom_and_cost_page_model.h"

#include "core/utils/translation_language.h"

#include <QProperty>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace quorvalin;

namespace {

const AppUser kPageModelManager =
    AppUser(QStringLiteral("m"), QStringLiteral("Manager"), QStringLiteral("manager@firma.test")).copyWith({.isManager = true});

class BomAndCostPageModelTest : public ::testing::Test {
protected:
    // The expected names and units are English texts, so the language is fixed before each test
    // and cleared afterwards to keep it from leaking into others.
    void SetUp() override { TranslationLanguage::set(QStringLiteral("en")); }
    void TearDown() override { TranslationLanguage::set(QString()); }

    // The rate and the number language are passed as bindables to the fixture's own properties, so
    // assigning to those later reaches an open model. The properties must therefore outlive the
    // model.
    std::unique_ptr<BomAndCostPageModel> open(TankParametersModel::Fields tank, std::optional<AppUser> user = kPageModelManager)
    {
        return std::make_unique<BomAndCostPageModel>(BomAndCostPageModel::Sources{
            .calculator = BomCalculatorService(TankParametersModel(tank), ThicknessRules::defaults()),
            .user = std::move(user),
            .usdRate = QBindable<double>(&usdRate),
            .numberLanguage = QBindable<QString>(&numberLanguage)});
    }

    // Counts the rows currently shown in sections 0 to 3, which changes with the zero-line switch.
    static std::vector<int> shownCounts(const BomAndCostPageModel &model)
    {
        std::vector<int> counts;
        for (int section = 0; section < 4; ++section)
            counts.push_back(model.sectionRows(section)->count());
        return counts;
    }

    // Returns the first row with the given name, or -1 when it is not shown. Rows are searched by
    // name because hidden zero lines shift the positions.
    static int rowNamed(const BomLineRowsModel &rows, const QString &name)
    {
        for (int i = 0; i < rows.rowCount(); ++i) {
            if (rows.data(rows.index(i), BomLineRowsModel::NameRole).toString() == name)
                return i;
        }
        return -1;
    }

    QProperty<double> usdRate{40};
    QProperty<QString> numberLanguage{QStringLiteral("en")};
};

} // namespace

TEST_F(BomAndCostPageModelTest, WithoutAccessNothingIsComputed)
{
    const AppUser member(QStringLiteral("u"), QStringLiteral("Member"), QStringLiteral("member@firma.test"));
    // Covers both ways of lacking access: no user at all, and a user with neither the manager flag
    // nor the financial right.
    for (const std::optional<AppUser> &user : {std::optional<AppUser>(), std::optional<AppUser>(member)}) {
        const auto model = open({.aFull = 2, .bFull = 2, .hFull = 2}, user);
        EXPECT_FALSE(model->canView());
        EXPECT_EQ(shownCounts(*model), (std::vector<int>{0, 0, 0, 0}));
        EXPECT_EQ(model->totalCount(), 0);
        EXPECT_TRUE(model->totalCostText().isEmpty());
        usdRate = 41; // followed only with access
        EXPECT_TRUE(model->totalCostText().isEmpty());
        // The fixture's rate is shared by both passes of the loop, so it goes back to its starting
        // value.
        usdRate = 40;
    }
    // The financial right alone is enough; the user is not a manager.
    EXPECT_TRUE(open({.aFull = 2, .bFull = 2, .hFull = 2}, member.copyWith({.viewFinancialRecords = true}))->canView());
}

TEST_F(BomAndCostPageModelTest, TheSwitchShowsTheZeroLinesRowByRow)
{
    // Two layers, no half modules: layers 3 and 4, the half modules and the inner tension go.
    const auto model = open({.aFull = 2, .bFull = 2, .hFull = 2});
    const std::vector<int> hidden = shownCounts(*model);
    EXPECT_EQ(hidden[0], 2);
    EXPECT_LT(hidden[1], 8);
    // With zero lines hidden, what is shown is exactly what is in use.
    EXPECT_EQ(hidden[0] + hidden[1] + hidden[2] + hidden[3], model->inUseCount());
    EXPECT_EQ(model->totalCount(), 34);
    EXPECT_EQ(model->notInUseCount(), 34 - model->inUseCount());
    EXPECT_EQ(model->steelPartCount(), hidden[1]);

    BomLineRowsModel *modules = model->sectionRows(0);
    QSignalSpy reset(modules, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(modules, &QAbstractItemModel::rowsInserted);
    model->setShowZeroLines(true);
    EXPECT_EQ(shownCounts(*model), (std::vector<int>{8, 8, 13, 5}));
    // The first section grows from 2 to 8 rows through six separate insertions and no reset.
    EXPECT_EQ(inserted.count(), 6);
    EXPECT_EQ(reset.count(), 0);
    // The third-layer line appears at its place in the bill, directly after the two rows already
    // shown, not at the end.
    EXPECT_EQ(modules->data(modules->index(2), BomLineRowsModel::NameRole).toString(), "Full Module 3.Layer");
    EXPECT_EQ(modules->data(modules->index(2), BomLineRowsModel::TotalTextRole).toString(), "-");
    // The counts are of the bill, not of what is shown.
    EXPECT_EQ(model->totalCount(), 34);

    model->setShowZeroLines(false);
    EXPECT_EQ(shownCounts(*model), hidden);
    // Sections run from 0 to 3; the first index past them gives a null pointer.
    EXPECT_EQ(model->sectionRows(4), nullptr);
}

TEST_F(BomAndCostPageModelTest, SummaryAndFooterOfATank)
{
    const auto model = open({.aFull = 3, .bFull = 2, .hFull = 2, .aHalf = 1, .isOfficial = true, .isStainless = true});
    EXPECT_TRUE(model->isStainless());
    // Only the suffix is compared, so the test fixes the layout of the line and the 3.5 from the
    // half module, but not the computed volume.
    EXPECT_TRUE(model->volumeLine().endsWith(QStringLiteral(" m³ · 3.5 × 2 × 2"))) << model->volumeLine().toStdString();
    EXPECT_TRUE(model->dimensionsLine().endsWith(QStringLiteral(" m · Official"))) << model->dimensionsLine().toStdString();
    EXPECT_TRUE(model->totalCostText().endsWith(QStringLiteral(" TL")));
    EXPECT_FALSE(model->sheetWeightText().isEmpty());
}

TEST_F(BomAndCostPageModelTest, SheetRowsShowTheirWeightAndAPricePerKilogram)
{
    const auto model = open({.aFull = 2, .bFull = 2, .hFull = 2});
    const auto texts = [&](int section, int row, BomLineRowsModel::Role role) {
        BomLineRowsModel *rows = model->sectionRows(section);
        return rows->data(rows->index(row), role).toString();
    };
    // The first two sections hold sheet priced by weight. The other two have an empty weight and a
    // price without the per-kilogram unit.
    for (int section : {0, 1}) {
        SCOPED_TRACE(section);
        EXPECT_TRUE(texts(section, 0, BomLineRowsModel::WeightTextRole).endsWith(QStringLiteral(" kg")));
        EXPECT_TRUE(texts(section, 0, BomLineRowsModel::UnitPriceTextRole).endsWith(QStringLiteral(" TL/kg")));
    }
    for (int section : {2, 3}) {
        SCOPED_TRACE(section);
        EXPECT_EQ(texts(section, 0, BomLineRowsModel::WeightTextRole), QString());
        EXPECT_TRUE(texts(section, 0, BomLineRowsModel::UnitPriceTextRole).endsWith(QStringLiteral(" TL")));
    }
}

TEST_F(BomAndCostPageModelTest, FollowsTheRateAndTheNumberLanguageInPlace)
{
    // Galvanised steel is priced in USD: a new rate changes the sheet lines and the cost.
    const auto model = open({.aFull = 2, .bFull = 2, .hFull = 2});
    const QString costBefore = model->totalCostText();
    BomLineRowsModel *modules = model->sectionRows(0);
    const QString unitBefore = modules->data(modules->index(0), BomLineRowsModel::UnitPriceTextRole).toString();
    QSignalSpy changed(modules, &QAbstractItemModel::dataChanged);
    QSignalSpy removed(modules, &QAbstractItemModel::rowsRemoved);
    QSignalSpy figures(model.get(), &BomAndCostPageModel::figuresChanged);
    usdRate = 50;
    EXPECT_NE(model->totalCostText(), costBefore);
    EXPECT_NE(modules->data(modules->index(0), BomLineRowsModel::UnitPriceTextRole).toString(), unitBefore);
    // One change signal for each of the two module rows shown, and no removals: the rows are
    // updated where they stand.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(removed.count(), 0);
    EXPECT_GE(figures.count(), 1);

    BomLineRowsModel *steel = model->sectionRows(1);
    // Line 14, the tension sheet in metres, is shown rounded up to whole metres.
    const int tensionSheet = rowNamed(*steel, QStringLiteral("Tension Sheet"));
    const double metres = BomCalculatorService(TankParametersModel({.aFull = 2, .bFull = 2, .hFull = 2}), ThicknessRules::defaults())
                              .getBomItems(50)[13]
                              .quantity();
    const QString metresText = QString::number(std::ceil(metres)) + QStringLiteral(" m");
    // A row of -1 from the search would give an invalid index and no name, so this stops the test
    // before the quantity is compared.
    ASSERT_EQ(steel->data(steel->index(tensionSheet), BomLineRowsModel::NameRole).toString(), "Tension Sheet");
    EXPECT_EQ(steel->data(steel->index(tensionSheet), BomLineRowsModel::QuantityTextRole).toString(), metresText) << metres;
    numberLanguage = QStringLiteral("tr");
    // The number language changes units and figures but not names, which stay English: the pieces
    // below read "Adet" while the metres look the same in both.
    EXPECT_EQ(steel->data(steel->index(tensionSheet), BomLineRowsModel::NameRole).toString(), "Tension Sheet");
    EXPECT_EQ(steel->data(steel->index(tensionSheet), BomLineRowsModel::QuantityTextRole).toString(), metresText);
    EXPECT_EQ(modules->data(modules->index(0), BomLineRowsModel::QuantityTextRole).toString(), "8 Adet");
}

TEST_F(BomAndCostPageModelTest, ANewInterfaceLanguageRenamesAndRegroupsOnRefresh)
{
    const auto model = open({.aFull = 2, .bFull = 2, .hFull = 2});
    TranslationLanguage::set(QStringLiteral("de"));
    // The interface language is not one of the bound sources handed to the model, so the test asks
    // for the update explicitly.
    model->refresh();
    BomLineRowsModel *labor = model->sectionRows(3);
    // All five lines stay in the labour section under their German names, so the grouping must not
    // depend on English texts.
    EXPECT_EQ(labor->count(), 5);
    EXPECT_EQ(labor->data(labor->index(0), BomLineRowsModel::NameRole).toString(), "Fertigungsarbeit");
    EXPECT_TRUE(labor->data(labor->index(0), BomLineRowsModel::UnitPriceTextRole).toString().startsWith("Einzelpreis "));
}
