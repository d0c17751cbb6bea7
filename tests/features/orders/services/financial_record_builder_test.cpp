/*
 * Checks how an approved order and its offer are turned into a financial record, and how the same
 * offer yields a pricing snapshot. One table of prices feeds both paths, so the record and the
 * snapshot are held to the same unit prices. The builder takes money terms from the offer and
 * identity, title and unit position from the order. Costs come from a split passed in or, when
 * none is given, from the offer's bill of materials. An order without a work order number stops
 * the build with a StateError.
 */
#include "core/stores/app_settings_test_support.h"
#include "features/orders/models/order_source_offer_pricing_snapshot.h"
#include "features/orders/services/financial_record_builder.h"
#include "features/orders/utils/order_source_offer_number.h"
#include "platform/errors/state_error.h"
#include "support/offer_record_samples.h"

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// One row of the price table: the first values are put into the offer, and the last two are the
// prices expected for a single unit. The name only labels a failing row.
struct BuilderPrices {
    const char *name;
    std::int64_t quantity;
    double priceExclVat;
    double priceInclVat;
    bool revisionCostOnCustomer;
    double unitExclVat;
    double unitInclVat;
};

// VAT-free, so that a revision's operational cost counts whole whatever the settings' VAT rate.
Offer builderOffer(const BuilderPrices &prices)
{
    // Starting from the full sample offer keeps its bill of materials, which the test without a
    // given split depends on. Only the fields that the assertions look at are replaced.
    Offer::Fields fields = sampleOffer(QStringLiteral("T-2024-17")).fields();
    fields.quantity = prices.quantity;
    fields.priceExclVat = prices.priceExclVat;
    fields.priceInclVat = prices.priceInclVat;
    fields.isVatFree = true;
    fields.currency = QStringLiteral("USD");
    fields.exchangeRate = 32.75;
    fields.isShippingExcluded = true;
    fields.paymentType = QStringLiteral("Vadeli");
    // The cost is added to the price only as a customer-borne cost of a revision, so all three
    // fields are set together. Other rows leave them as the sample has them.
    if (prices.revisionCostOnCustomer) {
        fields.isRevision = true;
        fields.revisionOperationalCostInclVat = 1500;
        fields.revisionOperationalCostBearer = QStringLiteral("customer");
    }
    return Offer(std::move(fields));
}

// Builds the approved order matching the offer. The work order number is a parameter because
// passing std::nullopt is how the refusal is provoked.
Order builderOrder(std::optional<std::int64_t> workOrderNumber)
{
    Order::Fields fields;
    fields.id = QStringLiteral("ord-1");
    fields.workOrderNumber = workOrderNumber;
    fields.sourceOfferId = QStringLiteral("T-2024-17");
    // Unit 2 of 4 is what the record's source offer number is derived from. These stay fixed while
    // the offer's own quantity varies from row to row, so the expected number is the same for each
    // price row, even the one with quantity 0.
    fields.sourceOfferQuantity = 4;
    fields.sourceOfferUnitIndex = 2;
    // The order's title wins over the offer's.
    fields.customerTitle = QStringLiteral("Order Title A.Ş.");
    fields.status = OrderStatus::approved;
    return Order(std::move(fields));
}

// The unit price is the billable total divided by the quantity, with a quantity of 0 treated as 1.
// Row one gives 40000 / 4 = 10000 and 48000 / 4 = 12000, while row two keeps 40000 and 48000
// whole. In the last row the customer also pays 1500, so both prices become (30000 + 1500) / 3 =
// 10500.
const BuilderPrices kBuilderPrices[] = {
    {"four units", 4, 40000, 48000, false, 10000, 12000},
    {"no units divides by one", 0, 40000, 48000, false, 40000, 48000},
    {"three units", 3, 30000, 36000, false, 10000, 12000},
    {"revision cost billed to the customer", 3, 30000, 30000, true, 10500, 10500},
};

// The amounts all differ, so a cost copied into the wrong field shows up. They add up to 150 with
// the assembly premium and to 145 without it.
const AccountingBomCostBreakdown kBuilderSplit{.material = 100, .productionLabor = 20, .assemblyLabor = 10, .assemblyPremium = 5, .shipping = 15};

class FinancialRecordBuilderTest : public ProcessWideSettingsTest {};

// Runs each price row through the builder and checks the whole record. Apart from the two unit
// prices, the expectations are the same for each row.
TEST_F(FinancialRecordBuilderTest, ARecordCoversOneUnitOfTheOfferOnItsTermsWithTheOrdersTitle)
{
    // Values finer than a second are included so that the equality check on approvedAt would
    // notice a timestamp that lost precision on the way.
    const LocalDateTime approvedAt(2024, 5, 17, 9, 41, 7, 250, 9);
    for (const BuilderPrices &prices : kBuilderPrices) {
        SCOPED_TRACE(prices.name);
        const Offer offer = builderOffer(prices);
        const FinancialRecord record =
            FinancialRecordBuilder::fromOfferAndOrder(approvedAt, QStringLiteral("boss"), offer, builderOrder(3001), kBuilderSplit);
        EXPECT_DOUBLE_EQ(record.priceExclVat(), prices.unitExclVat);
        EXPECT_DOUBLE_EQ(record.priceInclVat(), prices.unitInclVat);
        // For a first approval, with no revision number passed, the document id is the plain order
        // id. The defaults also show in revision number 0 and the absent order revision id.
        EXPECT_EQ(record.id(), QStringLiteral("ord-1"));
        EXPECT_EQ(record.orderId(), QStringLiteral("ord-1"));
        EXPECT_EQ(record.workOrderNumber(), 3001);
        EXPECT_EQ(record.sourceOfferId(), QStringLiteral("T-2024-17"));
        EXPECT_EQ(record.sourceOfferNumber(), OrderSourceOfferNumber::forUnit(QStringLiteral("T-2024-17"), 4, 2));
        EXPECT_EQ(record.customerTitle(), QStringLiteral("Order Title A.Ş."));
        EXPECT_EQ(record.currency(), QStringLiteral("USD"));
        EXPECT_TRUE(record.isVatFree());
        // The record stands for one unit, so its quantity is 1 even when the offer has 3, 4 or 0
        // units.
        EXPECT_EQ(record.quantity(), 1);
        EXPECT_TRUE(record.isShippingExcluded());
        EXPECT_FALSE(record.isAssemblyExcluded());
        EXPECT_EQ(record.paymentType(), QStringLiteral("Vadeli"));
        EXPECT_EQ(record.exchangeRate(), std::optional<double>(32.75));
        EXPECT_EQ(record.approvedAt(), approvedAt);
        EXPECT_EQ(record.approvedByUserId(), std::optional<QString>(QStringLiteral("boss")));
        EXPECT_EQ(record.revisionNumber(), 0);
        EXPECT_FALSE(record.orderRevisionId().has_value());
        EXPECT_EQ(record.schemaVersion(), 3);
    }
}

// The total is 100 + 20 + 10 + 15 = 145. The premium of 5 has no field of its own in the snapshot
// and is not part of the total either.
TEST_F(FinancialRecordBuilderTest, TheCostsLeaveTheAssemblyPremiumOutOfTheTotal)
{
    const LocalDateTime approvedAt(2024, 5, 17, 9, 41, 7);
    const FinancialRecord record =
        FinancialRecordBuilder::fromOfferAndOrder(approvedAt, std::nullopt, builderOffer(kBuilderPrices[0]), builderOrder(3001), kBuilderSplit);
    // This has to be an ASSERT because the next statement dereferences the optional.
    ASSERT_TRUE(record.costSnapshot().has_value());
    EXPECT_EQ(*record.costSnapshot(), FinancialRecordCostSnapshot({.materialCostTry = 100,
                                                                   .productionLaborCostTry = 20,
                                                                   .assemblyLaborCostTry = 10,
                                                                   .shippingCostTry = 15,
                                                                   .totalCostTry = 145,
                                                                   .capturedAt = approvedAt,
                                                                   .priceParamsVersion = std::nullopt}));
}

// Passing a revision number and revision id changes the document id from ord-1 to ord-1_rev_3, so
// a revision's record does not replace the one of the first approval.
TEST_F(FinancialRecordBuilderTest, ARevisionApprovalGetsItsOwnDocumentAndAnOrderWithoutNumberIsRefused)
{
    const Offer offer = builderOffer(kBuilderPrices[0]);
    const FinancialRecord revision = FinancialRecordBuilder::fromOfferAndOrder(LocalDateTime(2024, 6, 1), QStringLiteral("boss"), offer,
                                                                               builderOrder(3001), kBuilderSplit, 3, QStringLiteral("rev-3"));
    EXPECT_EQ(revision.id(), QStringLiteral("ord-1_rev_3"));
    EXPECT_EQ(revision.revisionNumber(), 3);
    EXPECT_EQ(revision.orderRevisionId(), std::optional<QString>(QStringLiteral("rev-3")));

    // The missing work order number is refused both with a split and without one, so the outcome
    // does not depend on where the costs come from.
    EXPECT_THROW(FinancialRecordBuilder::fromOfferAndOrder(LocalDateTime(2024, 6, 1), std::nullopt, offer, builderOrder(std::nullopt), kBuilderSplit),
                 StateError);
    EXPECT_THROW(FinancialRecordBuilder::fromOfferAndOrder(LocalDateTime(2024, 6, 1), std::nullopt, offer, builderOrder(std::nullopt)), StateError);
}

// Leaving the split out must equal computing it from the offer and passing it to costSnapshot with
// the same approval time. The time has to match too, since it becomes the snapshot's capturedAt.
TEST_F(FinancialRecordBuilderTest, BuildingWithoutAGivenSplitTakesTheOffersBillOfMaterials)
{
    const Offer offer = builderOffer(kBuilderPrices[0]);
    const LocalDateTime approvedAt(2024, 6, 1, 8);
    const FinancialRecord record = FinancialRecordBuilder::fromOfferAndOrder(approvedAt, std::nullopt, offer, builderOrder(3001));
    EXPECT_EQ(record.costSnapshot(), FinancialRecordBuilder::costSnapshot(AccountingBomCostBreakdown::fromOffer(offer), approvedAt));
    // Guards the comparison above against passing trivially: two snapshots with zero totals would
    // also be equal.
    EXPECT_GT(record.costSnapshot()->totalCostTry(), 0);
}

// Uses the same rows as the record test, so the snapshot must apply the same division, the same
// handling of quantity 0 and the same customer-borne revision cost.
TEST_F(FinancialRecordBuilderTest, ThePricingSnapshotIsTheOffersTermsAndOneUnitsBillablePrice)
{
    for (const BuilderPrices &prices : kBuilderPrices) {
        SCOPED_TRACE(prices.name);
        const OrderSourceOfferPricingSnapshot snapshot = OrderSourceOfferPricingSnapshot::fromOffer(builderOffer(prices));
        EXPECT_EQ(snapshot, (OrderSourceOfferPricingSnapshot{.currency = QStringLiteral("USD"),
                                                             .isVatFree = true,
                                                             .unitPriceExclVat = prices.unitExclVat,
                                                             .unitPriceInclVat = prices.unitInclVat,
                                                             .isShippingExcluded = true,
                                                             .isAssemblyExcluded = false,
                                                             .paymentType = QStringLiteral("Vadeli"),
                                                             .exchangeRate = 32.75}));
    }
    // A missing exchange rate stays missing in the snapshot instead of turning into a number such
    // as 0.
    Offer::Fields withoutRate = builderOffer(kBuilderPrices[0]).fields();
    withoutRate.exchangeRate.reset();
    EXPECT_FALSE(OrderSourceOfferPricingSnapshot::fromOffer(Offer(withoutRate)).exchangeRate.has_value());
}

} // namespace
