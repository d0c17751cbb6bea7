/*
 * Checks the label and value rows of the revision detail page: status, original order, revised
 * order and operational cost. Builders make a requested tank, a baseline offer and a revision
 * offer with differing values, so a wrong source shows up in the text. Most tests flatten the rows
 * to strings and compare them in order. Two languages are at work: labels follow the locale held
 * in AppSettings, while numbers follow the language passed to each call.
 */
#include "features/order_revisions/utils/order_revision_detail_display.h"

#include "core/stores/app_settings.h"
#include "core/stores/app_settings_test_support.h"
#include "features/order_revisions/utils/order_revision_configuration_display.h"
#include "features/order_revisions/utils/order_tank_dimensions_revision_display.h"
#include "support/coroutines.h"
#include "support/offer_record_samples.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace quorvalin;

namespace {

// Sets the interface language to English before each test, after the base fixture's own set-up.
// The expected labels depend on it, and a test that leaves another locale behind can't affect the
// next one here.
class OrderRevisionDetailDisplayTest : public test::ProcessWideSettingsTest {
protected:
    void SetUp() override
    {
        ProcessWideSettingsTest::SetUp();
        test::run(AppSettings::instance().setLocale(QLocale(QLocale::English)));
    }
};

// Writes each row as "label = value" and adds " !" when it is emphasized, so one list comparison
// covers text, order and emphasis, as in "Price = 150,000.00 EUR !".
QStringList revisionRowTexts(const std::vector<OfferDetailInfoRow> &rows)
{
    QStringList texts;
    for (const OfferDetailInfoRow &row : rows)
        texts.append(row.label() + QStringLiteral(" = ") + row.value() + (row.isEmphasized() ? QStringLiteral(" !") : QString()));
    return texts;
}

// 3.5 × 2 × 2.5 modules, stainless, official, 12.5 m³.
OrderRevisionRequestedConfiguration requestedTank()
{
    OrderRevisionRequestedConfiguration tank;
    // Each axis is its full modules plus half of its half modules, and a full module measures 1.08
    // m. A is 3 + 0.5 = 3.5 modules or 3.78 m, B is 2 or 2.16 m, and H is 2.5 or 2.70 m. The half
    // count of B is left at its default and shows as none.
    tank.aFull = 3;
    tank.aHalf = 1;
    tank.bFull = 2;
    tank.hFull = 2;
    tank.hHalf = 1;
    tank.isStainless = true;
    tank.isOfficial = true;
    tank.volume = 12.5;
    tank.material = QStringLiteral("AISI 304 Stainless Steel");
    return tank;
}

// The defaults give a revision with no group, no cost bearer and no cost, so a test passes only
// what it is about. The status is fixed, which is why every status row reads "Awaiting customer
// approval".
OrderRevision displayedRevision(QStringList grouped = {}, std::optional<OrderRevisionOperationalCostBearer> bearer = std::nullopt,
                                double cost = 0)
{
    OrderRevision::Fields fields;
    fields.id = QStringLiteral("rev-1");
    fields.orderId = QStringLiteral("order-1");
    fields.revisionNumber = 1;
    fields.requestedConfiguration = requestedTank();
    fields.status = OrderRevisionStatus::pendingCustomerApproval;
    fields.groupedOrderIds = std::move(grouped);
    fields.operationalCostBearer = bearer;
    fields.operationalCostInclVat = cost;
    return OrderRevision(std::move(fields));
}

// The sample's 4 × 3 × 2 galvanised custom tank of 26.4 m³ at 120,000 TL, in EUR.
Offer baselineOffer()
{
    Offer::Fields fields = test::sampleOffer(QStringLiteral("T-100")).fields();
    fields.currency = QStringLiteral("EUR");
    return Offer(std::move(fields));
}

// 5 × 3 × 2 galvanised, custom, 33 m³, 150,000 EUR.
Offer revisionOffer()
{
    Offer::Fields fields = test::sampleOffer(QStringLiteral("T-100-R1")).fields();
    fields.currency = QStringLiteral("EUR");
    // Only A is changed here; B and H keep the sample's 3 and 2. None of this matches
    // requestedTank, so the revised rows reveal whether a value came from the offer or from the
    // request.
    fields.aFull = 5;
    fields.volume = 33;
    fields.priceInclVat = 150000;
    fields.isRevision = true;
    return Offer(std::move(fields));
}

// The group row appears from a count of two. A list holding just order-1, the revision's own
// order, gives the same single row as an empty list, and the number shown is the size of the list.
TEST_F(OrderRevisionDetailDisplayTest, StatusRowsNameTheGroupOnlyForTwoOrMoreOrders)
{
    struct Case {
        QStringList grouped;
        QStringList rows;
    };
    const Case cases[] = {
        {{}, {"Status = Awaiting customer approval !"}},
        {{"order-1"}, {"Status = Awaiting customer approval !"}},
        {{"order-1", "order-2"}, {"Status = Awaiting customer approval !", "Included orders = 2 orders"}},
        {{"order-1", "order-2", "order-3"}, {"Status = Awaiting customer approval !", "Included orders = 3 orders"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(revisionRowTexts(OrderRevisionDetailDisplay::statusRows(displayedRevision(c.grouped))), c.rows) << c.grouped.join(',').toStdString();
}

// Everything else that could fill the cards is present: visible pricing, a revision offer and a
// cost of 500 borne by the customer. The missing baseline alone must empty all three lists.
TEST_F(OrderRevisionDetailDisplayTest, WithoutABaselineOfferNoComparisonCardIsFilled)
{
    const OrderRevisionComparisonRows rows = OrderRevisionDetailDisplay::comparisonRows(
        std::nullopt, true, QStringLiteral("en"), displayedRevision({}, OrderRevisionOperationalCostBearer::customer, 500), revisionOffer());
    EXPECT_TRUE(rows.operationalCostRows.empty());
    EXPECT_TRUE(rows.originalOrderRows.empty());
    EXPECT_TRUE(rows.revisedOrderRows.empty());
}

// The original price is hidden too when there is no revision offer, even for a user who may see
// prices. Both prices therefore appear together or not at all, and only the revised one is
// emphasized.
TEST_F(OrderRevisionDetailDisplayTest, PricesShowOnlyBesideARevisionOfferAndForPricingUsers)
{
    struct Case {
        bool hasRevisionOffer;
        bool isPricingVisible;
        QString originalPrice;
        QString revisedPrice;
    };
    const Case cases[] = {
        {true, true, "Price = 120,000.00 EUR", "Price = 150,000.00 EUR !"},
        {true, false, "", ""},
        {false, true, "", ""},
        {false, false, "", ""},
    };
    for (const Case &c : cases) {
        const std::optional<Offer> offer = c.hasRevisionOffer ? std::optional<Offer>(revisionOffer()) : std::nullopt;
        const OrderRevisionComparisonRows rows =
            OrderRevisionDetailDisplay::comparisonRows(baselineOffer(), c.isPricingVisible, QStringLiteral("en"), displayedRevision(), offer);
        const QStringList original = revisionRowTexts(rows.originalOrderRows);
        const QStringList revised = revisionRowTexts(rows.revisedOrderRows);
        // Five rows describe the tank and a sixth holds the price. The size is asserted first
        // because last() below needs a non-empty list and has to land on the price row.
        ASSERT_EQ(original.size(), c.originalPrice.isEmpty() ? 5 : 6);
        ASSERT_EQ(revised.size(), c.revisedPrice.isEmpty() ? 5 : 6);
        if (!c.originalPrice.isEmpty()) {
            EXPECT_EQ(original.last(), c.originalPrice);
            EXPECT_EQ(revised.last(), c.revisedPrice);
        }
    }
}

TEST_F(OrderRevisionDetailDisplayTest, OriginalRowsDescribeTheBaselineOffer)
{
    // With std::nullopt as the last argument there is no price row, although pricing is visible.
    // The lengths come from 1.08 m a module: 4 gives 4.32, 3 gives 3.24 and 2 gives 2.16.
    EXPECT_EQ(revisionRowTexts(OrderRevisionDetailDisplay::originalOrderRows(baselineOffer(), true, QStringLiteral("en"), std::nullopt)),
              QStringList({"Dimensions = 4.32 × 3.24 × 2.16 m", "Module Layout = 4 × 3 × 2", "Volume = 26.40 m³",
                           "Material = Galvanized", "Project Status = Custom"}));
}

// Dimensions and module layout stay with the requested configuration even when an offer exists:
// the second case still shows 3.5 × 2 × 2.5, not the offer's 5 × 3 × 2. Volume goes from 12.50 to
// 33.00, stainless becomes galvanized and official becomes custom.
TEST_F(OrderRevisionDetailDisplayTest, RevisedRowsTakeVolumeMaterialAndStatusFromTheRevisionOfferOnceThereIsOne)
{
    struct Case {
        const char *name;
        std::optional<Offer> offer;
        QStringList rows;
    };
    const Case cases[] = {
        {"requested configuration alone", std::nullopt,
         {"Dimensions = 3.78 × 2.16 × 2.70 m", "Module Layout = 3.5 × 2 × 2.5", "Volume = 12.50 m³", "Material = Stainless",
          "Project Status = Official"}},
        {"with the revision offer", revisionOffer(),
         {"Dimensions = 3.78 × 2.16 × 2.70 m", "Module Layout = 3.5 × 2 × 2.5", "Volume = 33.00 m³", "Material = Galvanized",
          "Project Status = Custom", "Price = 150,000.00 EUR !"}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(revisionRowTexts(OrderRevisionDetailDisplay::revisedOrderRows(true, QStringLiteral("en"), displayedRevision(), c.offer)),
                  c.rows)
            << c.name;
    }
}

TEST_F(OrderRevisionDetailDisplayTest, RequestedRowsTakeAGivenVolumeOverTheConfigurations)
{
    // The final argument, 7.25, replaces the tank's own 12.5 in the volume row. The material row
    // still comes from the tank, so the override reaches no further than the volume.
    const std::vector<OfferDetailInfoRow> rows =
        OrderRevisionDetailDisplay::requestedConfigurationRows(requestedTank(), QStringLiteral("en"), std::nullopt, 7.25);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows.at(2).value(), QStringLiteral("7.25 m³"));
    EXPECT_EQ(rows.at(3).value(), QStringLiteral("Stainless"));
}

// All three conditions must hold, and each of the last three cases breaks exactly one of them. No
// revision offer is passed, so the cost card doesn't depend on one. EUR is the currency of the
// baseline offer.
TEST_F(OrderRevisionDetailDisplayTest, OperationalCostRowsNeedPricingABearerAndACost)
{
    struct Case {
        const char *name;
        bool isPricingVisible;
        std::optional<OrderRevisionOperationalCostBearer> bearer;
        double cost;
        QStringList rows;
    };
    const Case cases[] = {
        {"manufacturer's cost", true, OrderRevisionOperationalCostBearer::manufacturer, 1234.5,
         {"Amount = 1,234.50 EUR", "Covered by = Manufacturer"}},
        {"third party's cost", true, OrderRevisionOperationalCostBearer::thirdParty, 80, {"Amount = 80.00 EUR", "Covered by = Third party"}},
        {"no cost", true, OrderRevisionOperationalCostBearer::customer, 0, {}},
        {"no bearer", true, std::nullopt, 500, {}},
        {"no pricing visibility", false, OrderRevisionOperationalCostBearer::customer, 500, {}},
    };
    for (const Case &c : cases) {
        const OrderRevisionComparisonRows rows = OrderRevisionDetailDisplay::comparisonRows(
            baselineOffer(), c.isPricingVisible, QStringLiteral("en"), displayedRevision({}, c.bearer, c.cost), std::nullopt);
        EXPECT_EQ(revisionRowTexts(rows.operationalCostRows), c.rows) << c.name;
    }
}

// The interface stays English throughout, so the changing marks can only come from the language
// argument. Volumes and amounts are fixed at two decimals, turning 1234.567 into 1,234.57, while
// module counts drop needless zeros and show 3.5 or 2.
TEST_F(OrderRevisionDetailDisplayTest, NumbersFollowTheNumberLanguage)
{
    struct Case {
        const char *language;
        const char *volume;
        const char *dimensions;
        const char *amount;
        const char *modules;
    };
    const Case cases[] = {
        {"en", "1,234.57 m³", "3.78 × 2.16 × 2.70 m", "1,234.50 TL", "3.5 × 2 × 2.5"},
        {"tr", "1.234,57 m³", "3,78 × 2,16 × 2,70 m", "1.234,50 TL", "3,5 × 2 × 2,5"},
        {"de", "1.234,57 m³", "3,78 × 2,16 × 2,70 m", "1.234,50 TL", "3,5 × 2 × 2,5"},
    };
    for (const Case &c : cases) {
        const QString language = QString::fromLatin1(c.language);
        EXPECT_EQ(OrderRevisionDetailDisplay::formatVolume(language, 1234.567), QString::fromUtf8(c.volume)) << c.language;
        EXPECT_EQ(OrderTankDimensionsRevisionDisplay::formatRevisionDetailOuterDimensionsFromRevision(requestedTank(), language),
                  QString::fromUtf8(c.dimensions))
            << c.language;
        // This call takes the bearer's label and the currency as ready text, whereas
        // comparisonRows above is handed the offer and the revision.
        const std::vector<OfferDetailInfoRow> cost = OrderRevisionDetailDisplay::operationalCostRows(
            QStringLiteral("Customer"), true, QStringLiteral("TL"), language,
            displayedRevision({}, OrderRevisionOperationalCostBearer::customer, 1234.5));
        ASSERT_EQ(cost.size(), 2u);
        EXPECT_EQ(cost.at(0).value(), QString::fromUtf8(c.amount)) << c.language;
        const std::vector<OfferDetailInfoRow> requested = OrderRevisionDetailDisplay::requestedConfigurationRows(requestedTank(), language);
        ASSERT_EQ(requested.size(), 5u);
        EXPECT_EQ(requested.at(0).value(), QString::fromUtf8(c.dimensions)) << c.language;
        EXPECT_EQ(requested.at(1).value(), QString::fromUtf8(c.modules)) << c.language;
        EXPECT_EQ(requested.at(2).value(), QStringLiteral("12") + QString::fromUtf8(language == "en" ? ".50 m³" : ",50 m³")) << c.language;
    }
}

// An axis is empty only when both its full and half counts are zero, and one empty axis turns the
// whole text into a dash. A single half module is enough to count: 0 full and 1 half gives 0.54 m,
// half of 1.08.
TEST_F(OrderRevisionDetailDisplayTest, OuterDimensionsAreADashWhenAnAxisIsEmpty)
{
    struct Case {
        std::int64_t aFull, aHalf, bFull, bHalf, hFull, hHalf;
        const char *text;
    };
    const Case cases[] = {
        {0, 0, 2, 0, 2, 0, "-"},
        {2, 0, 0, 0, 2, 0, "-"},
        {2, 0, 2, 0, 0, 0, "-"},
        {0, 1, 2, 0, 0, 1, "0.54 × 2.16 × 0.54 m"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(OrderTankDimensionsRevisionDisplay::formatRevisionDetailOuterDimensions(c.aFull, c.aHalf, c.bFull, c.bHalf, c.hFull,
                                                                                          c.hHalf, QStringLiteral("en")),
                  QString::fromUtf8(c.text))
            << c.text;
    }
}

TEST_F(OrderRevisionDetailDisplayTest, LabelsFollowTheInterfaceLanguage)
{
    struct Case {
        QLocale locale;
        const char *official;
        const char *custom;
        const char *thirdParty;
        const char *galvanised;
    };
    const Case cases[] = {
        {QLocale(QLocale::English), "Official", "Custom", "Third party", "Galvanized"},
        {QLocale(QLocale::Turkish), "Resmi", "Özel", "Üçüncü taraf", "Galvaniz"},
        {QLocale(QLocale::German), "Offiziell", "Individuell", "Dritte", "Verzinkt"},
    };
    // The stainless flag and the material text are changed together so that they agree. The label
    // is a short translated word, not the stored material text.
    OrderRevisionRequestedConfiguration galvanised = requestedTank();
    galvanised.isStainless = false;
    galvanised.material = QStringLiteral("Pregalvanized Steel");
    for (const Case &c : cases) {
        // Replaces the English set by the fixture, and must come before the label calls because
        // they take no language argument.
        test::run(AppSettings::instance().setLocale(c.locale));
        EXPECT_EQ(OrderRevisionConfigurationDisplay::projectStatusLabel(true), QString::fromUtf8(c.official));
        EXPECT_EQ(OrderRevisionConfigurationDisplay::projectStatusLabel(false), QString::fromUtf8(c.custom));
        EXPECT_EQ(OrderRevisionDetailDisplay::bearerLabel(OrderRevisionOperationalCostBearer::thirdParty), QString::fromUtf8(c.thirdParty));
        EXPECT_EQ(OrderRevisionConfigurationDisplay::materialLabelFromConfiguration(galvanised), QString::fromUtf8(c.galvanised));
    }
}

} // namespace
