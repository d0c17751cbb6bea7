/*
 * Pins down the numbers and texts that an offer PDF shows for one offer and its tank. The small
 * rules, rounding up to ten centimetres and the free space beside the tank, are tested alone
 * first, and the format test then combines them, so a broken rule shows up in both places. The two
 * helpers feed separate inputs: sizes and prices come from the offer, while the layer count that
 * picks the clearance comes from the tank.
 */
#include "features/offers/services/offer_pdf/offer_pdf_field_formatter.h"

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

struct TenCmCase {
    double metres;
    double expected;
};

class OfferPdfTenCmTest : public ::testing::TestWithParam<TenCmCase> {};

// Two steps, and their order matters. 3.2049 first becomes 3.20 and stays 3.2, whereas rounding up
// at once would give 3.3. 3.21 is a real centimetre over, so it does go up to 3.3.
TEST_P(OfferPdfTenCmTest, RoundsToCentimetresThenUpToTenCentimetres)
{
    EXPECT_DOUBLE_EQ(OfferPdfFieldFormatter::roundToNearestTenCm(GetParam().metres), GetParam().expected);
}

// The sums are sizes plus clearance on both sides: 3.24 + 2 × 0.5 = 4.24 gives 4.3, and 6.48 + 2 ×
// 0.8 = 8.08 gives 8.1. Exact tenths such as 3.2 and 1.0 must not climb to the next step through
// floating-point error.
INSTANTIATE_TEST_SUITE_P(Lengths, OfferPdfTenCmTest,
                         ::testing::Values(TenCmCase{3.241, 3.3}, TenCmCase{3.2, 3.2}, TenCmCase{3.24 + 1.0, 4.3},
                                           TenCmCase{3.2049, 3.2}, TenCmCase{3.21, 3.3}, TenCmCase{0, 0},
                                           TenCmCase{1.0, 1.0}, TenCmCase{6.48 + 1.6, 8.1}, TenCmCase{2.999, 3.0}));

TankParametersModel fieldTank(int hFull, int hHalf)
{
    return TankParametersModel({.aFull = 3, .bFull = 2, .hFull = hFull, .hHalf = hHalf});
}

// The limit is exclusive and a half layer counts as 0.5: 2 + 0.5 = 2.5 layers needs 0.8 m, while
// exactly 2 layers, 1.5 layers or an empty tank stay at 0.5 m.
TEST(OfferPdfFieldFormatterTest, ClearanceGrowsAboveTwoLayersAndAHalfLayerCounts)
{
    EXPECT_DOUBLE_EQ(OfferPdfFieldFormatter::clearancePerSideM(fieldTank(3, 0)), 0.8);
    EXPECT_DOUBLE_EQ(OfferPdfFieldFormatter::clearancePerSideM(fieldTank(2, 1)), 0.8);
    EXPECT_DOUBLE_EQ(OfferPdfFieldFormatter::clearancePerSideM(fieldTank(2, 0)), 0.5);
    EXPECT_DOUBLE_EQ(OfferPdfFieldFormatter::clearancePerSideM(fieldTank(1, 1)), 0.5);
    EXPECT_DOUBLE_EQ(OfferPdfFieldFormatter::clearancePerSideM(fieldTank(0, 0)), 0.5);
}

// An older record that carries its size in metres, so the sizes do not depend on the settings.
Offer fieldOffer(bool vatFree = false)
{
    Offer::Fields fields;
    fields.hasModuleConfiguration = false;
    fields.length = 3.24;
    fields.width = 2.1;
    fields.height = 2.0;
    fields.volume = 26.25;
    fields.currency = QStringLiteral("EUR");
    fields.isVatFree = vatFree;
    fields.priceExclVat = 10000;
    fields.priceInclVat = 12000;
    fields.date = QDateTime(QDate(2026, 3, 5), QTime(9, 0));
    return Offer(fields);
}

TEST(OfferPdfFieldFormatterTest, FormatsEveryFieldInTheDocumentLanguage)
{
    const OfferPdfFormattedFields english =
        OfferPdfFieldFormatter::format(QStringLiteral("en"), fieldOffer(), fieldTank(2, 0), 20);
    // Two layers give 0.5 m each side: 3.24 + 1.0 = 4.24 rounds up to 4.30, and 2.1 + 1.0 is 3.10
    // already. The height gets 0.5 m once, 2.0 + 0.5 = 2.50.
    EXPECT_EQ(english, (OfferPdfFormattedFields{QStringLiteral("05.03.2026"), QStringLiteral("26.25 m³"),
                                                QStringLiteral("3.24"), QStringLiteral("2.10"), QStringLiteral("2.00"),
                                                QStringLiteral("4.30"), QStringLiteral("3.10"), QStringLiteral("2.50"),
                                                QStringLiteral("12,000.00 €")}));
    // Three layers: 0.8 m each side.
    const OfferPdfFormattedFields turkish =
        OfferPdfFieldFormatter::format(QStringLiteral("tr"), fieldOffer(), fieldTank(3, 0), 20);
    EXPECT_EQ(turkish.volume, QStringLiteral("26,25 m³"));
    // 3.24 + 2 × 0.8 = 4.84 rounds up to 4.90, and the width 2.1 + 1.6 is 3.70.
    EXPECT_EQ(turkish.minimumLength, QStringLiteral("4,90"));
    EXPECT_EQ(turkish.minimumWidth, QStringLiteral("3,70"));
    // The extra height does not grow with the clearance: it is still 2.0 + 0.5 with three layers.
    EXPECT_EQ(turkish.minimumHeight, QStringLiteral("2,50"));
    EXPECT_EQ(turkish.grandTotal, QStringLiteral("12.000,00 €"));
}

TEST(OfferPdfFieldFormatterTest, GrandTotalIsTheBillablePriceWithOrWithoutVat)
{
    EXPECT_DOUBLE_EQ(OfferPdfFieldFormatter::grandTotal(fieldOffer(false), 20), 12000);
    EXPECT_DOUBLE_EQ(OfferPdfFieldFormatter::grandTotal(fieldOffer(true), 20), 10000);

    Offer::Fields revision = fieldOffer(false).fields();
    revision.isRevision = true;
    revision.revisionOperationalCostInclVat = 1180;
    revision.revisionOperationalCostBearer = QStringLiteral("customer");
    // A cost borne by the customer is added to the price with VAT: 12000 + 1180 = 13180.
    EXPECT_DOUBLE_EQ(OfferPdfFieldFormatter::grandTotal(Offer(revision), 18), 13180);
    revision.isVatFree = true;
    // A VAT-free offer's cost is taken as it is.
    EXPECT_DOUBLE_EQ(OfferPdfFieldFormatter::grandTotal(Offer(revision), 18), 11180);
    // A cost the company bears is left out of the total, so the bare 10000 remains.
    revision.revisionOperationalCostBearer = QStringLiteral("company");
    EXPECT_DOUBLE_EQ(OfferPdfFieldFormatter::grandTotal(Offer(revision), 18), 10000);
}

} // namespace
} // namespace quorvalin
