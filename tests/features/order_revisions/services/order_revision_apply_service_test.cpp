/*
 * Checks what an approved revision does to an order, as a plain call that takes values and returns
 * a changed order. The helpers build a revision, its offer and an order with one finished stage,
 * and the revision number ties the first two together. Tests adjust single fields through an edit
 * callback and compare the result with the input. They cover the production runs, the
 * configuration and unit prices, the exchange rate and a cost the customer bears.
 */
#include "features/order_revisions/services/order_revision_apply_service.h"

#include "support/offer_record_samples.h"
#include "support/order_store_samples.h"

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

const LocalDateTime kApplyApprovedAt(2025, 6, 2, 10, 30);
// Has one stage more than the order's own snapshot, so the tests can tell which of the two lists a
// run was given.
const QStringList kApplyCompanyStages = {QStringLiteral("Cutting"), QStringLiteral("Welding"), QStringLiteral("Painting")};

// Time and user are fixed, so two entries with the same label hold equal values and can be
// compared.
OrderProductionStageEntry applyStage(const QString &label)
{
    OrderProductionStageEntry::Fields f;
    f.stageLabel = label;
    f.enteredAt = LocalDateTime(2025, 5, 1, 8, 0);
    f.enteredByUserId = QStringLiteral("u-stage");
    f.enteredByUserName = QStringLiteral("Ali");
    return OrderProductionStageEntry(std::move(f));
}

OrderRevision applyRevision(int number)
{
    OrderRevision::Fields f;
    f.id = QStringLiteral("rev-%1").arg(number);
    f.orderId = QStringLiteral("o-7");
    f.revisionNumber = number;
    f.status = OrderRevisionStatus::approved;
    // Follows the same pattern as the id in applyOffer, so a revision and an offer built with the
    // same number belong together.
    f.revisionOfferId = QStringLiteral("18F2A3C4B10-R%1").arg(number);
    return OrderRevision(std::move(f));
}

// The edit runs after the defaults are set and therefore wins over them. An empty function is
// skipped, since calling it would throw.
Offer applyOffer(int number, std::function<void(Offer::Fields &)> edit = {})
{
    Offer::Fields f = test::sampleOffer(QStringLiteral("18F2A3C4B10-R%1").arg(number)).fields();
    f.isRevision = true;
    f.revisionNumber = number;
    f.aFull = 5;
    f.aHalf = 1;
    f.bFull = 4;
    f.hFull = 3;
    f.isStainless = true;
    f.volume = 41.5;
    f.material = QStringLiteral("Stainless Steel");
    // The prices below are totals for both units, and they differ by 20 percent VAT: 200000 × 1.2
    // = 240000.
    f.quantity = 2;
    f.priceExclVat = 200000.0;
    f.priceInclVat = 240000.0;
    f.currency = QStringLiteral("USD");
    // Differs from the 30.0 already stored on the order, so a rate that was not taken over would
    // be noticed.
    f.exchangeRate = 32.5;
    f.length = 5.94;
    if (edit)
        edit(f);
    return Offer(std::move(f));
}

Order applyOrder(std::function<void(Order::Fields &)> edit = {})
{
    return test::storeSampleOrder(QStringLiteral("o-7"), [&](Order::Fields &f) {
        f.status = OrderStatus::approved;
        f.workOrderNumber = 3005;
        f.sourceOfferQuantity = 2;
        // The order stands for the second of the two units, which is where the -2 at the end of
        // its offer number comes from.
        f.sourceOfferUnitIndex = 2;
        f.sourceOfferExchangeRate = 30.0;
        // Zero stands for the production that began before any revision.
        f.activeProductionRevisionNumber = 0;
        f.productionStageSnapshot = {QStringLiteral("Cutting"), QStringLiteral("Welding")};
        f.completedProductionStages = {applyStage(QStringLiteral("Cutting"))};
        if (edit)
            edit(f);
    });
}

TEST(OrderRevisionApplyServiceTest, FirstRevisionOfAnOrderWithoutRunsKeepsItsOlderRunAndStartsRunOne)
{
    const Order order = applyOrder();
    const Order changed = OrderRevisionApplyService::applyApprovedRevision(order, applyRevision(1), applyOffer(1),
                                                                           kApplyCompanyStages, kApplyApprovedAt, 20.0);
    // An assertion and not an expectation, because the lines below index into the list.
    ASSERT_EQ(changed.productionRuns().size(), 2u);
    // The order had no runs, so its earlier progress is turned into a run from its own snapshot
    // and completed stages. Without that the finished Cutting stage would be lost when the new run
    // starts. No start time is known, so it stays empty.
    const OrderProductionPipelineRun &older = changed.productionRuns()[0];
    EXPECT_EQ(older.revisionNumber(), 0);
    EXPECT_EQ(older.stageSnapshot(), order.productionStageSnapshot());
    EXPECT_EQ(older.completedStages(), order.completedProductionStages());
    EXPECT_FALSE(older.startedAt().has_value());
    const OrderProductionPipelineRun &started = changed.productionRuns()[1];
    EXPECT_EQ(started.revisionNumber(), 1);
    EXPECT_EQ(started.stageSnapshot(), kApplyCompanyStages);
    EXPECT_TRUE(started.completedStages().empty());
    EXPECT_EQ(started.startedAt(), kApplyApprovedAt);

    // The order-level fields must agree with the new run: both active numbers move to 1, the
    // snapshot becomes the company's list and the completed stages start empty.
    EXPECT_EQ(changed.activeRevisionNumber(), 1);
    EXPECT_EQ(changed.activeProductionRevisionNumber(), 1);
    EXPECT_EQ(changed.activeSourceOfferId(), QStringLiteral("18F2A3C4B10-R1"));
    EXPECT_EQ(changed.productionStageSnapshot(), kApplyCompanyStages);
    EXPECT_TRUE(changed.completedProductionStages().empty());
}

TEST(OrderRevisionApplyServiceTest, TakesConfigurationAndUnitPricingOfTheOfferAndKeepsTheRest)
{
    // A field the offer knows nothing about, set here to show that applying the revision carries
    // it over.
    const Order order = applyOrder([](Order::Fields &f) { f.plannedAssemblyDate = LocalDateTime(2025, 7, 1); });
    const Offer offer = applyOffer(1);
    const Order changed = OrderRevisionApplyService::applyApprovedRevision(order, applyRevision(1), offer, kApplyCompanyStages,
                                                                           kApplyApprovedAt, 20.0);
    EXPECT_EQ(changed.fields().aFull, 5);
    EXPECT_EQ(changed.fields().aHalf, 1);
    EXPECT_EQ(changed.fields().bFull, 4);
    EXPECT_EQ(changed.fields().hFull, 3);
    EXPECT_TRUE(changed.fields().isStainless);
    EXPECT_DOUBLE_EQ(changed.fields().volume, 41.5);
    EXPECT_EQ(changed.fields().material, QStringLiteral("Stainless Steel"));
    EXPECT_EQ(changed.fields().legacyLengthM, 5.94);
    // Unit 2 of a two-unit offer, priced per unit.
    EXPECT_EQ(changed.sourceOfferNumber(), QStringLiteral("18F2A3C4B10-R1-2"));
    EXPECT_EQ(changed.sourceOfferDate(), LocalDateTime::fromQDateTime(offer.date()));
    EXPECT_EQ(changed.sourceOfferCurrency(), QStringLiteral("USD"));
    EXPECT_EQ(changed.sourceOfferUnitPriceExclVat(), 100000.0);
    EXPECT_EQ(changed.sourceOfferUnitPriceInclVat(), 120000.0);
    EXPECT_EQ(changed.sourceOfferExchangeRate(), 32.5);
    // The order's own source and everything outside the revision stay.
    EXPECT_EQ(changed.sourceOfferId(), order.sourceOfferId());
    EXPECT_EQ(changed.workOrderNumber(), order.workOrderNumber());
    EXPECT_EQ(changed.fields().plannedAssemblyDate, order.fields().plannedAssemblyDate);
    EXPECT_EQ(changed.customerTitle(), order.customerTitle());
}

TEST(OrderRevisionApplyServiceTest, OfferWithoutExchangeRateClearsTheOrdersRate)
{
    const Order changed = OrderRevisionApplyService::applyApprovedRevision(
        applyOrder(), applyRevision(1), applyOffer(1, [](Offer::Fields &f) {
            f.currency = QStringLiteral("TL");
            f.exchangeRate.reset();
        }),
        kApplyCompanyStages, kApplyApprovedAt, 20.0);
    // The order came in with a rate of 30.0. It must be cleared and not kept, since it belonged to
    // the pricing being replaced.
    EXPECT_FALSE(changed.sourceOfferExchangeRate().has_value());
}

TEST(OrderRevisionApplyServiceTest, CustomerBorneCostIsBilledInTheUnitPrice)
{
    const Order changed = OrderRevisionApplyService::applyApprovedRevision(
        applyOrder(), applyRevision(1), applyOffer(1, [](Offer::Fields &f) {
            f.revisionOperationalCostInclVat = 12000.0;
            f.revisionOperationalCostBearer = QStringLiteral("customer");
        }),
        kApplyCompanyStages, kApplyApprovedAt, 20.0);
    // The cost is added to the total before the division by two units: 252000 / 2 = 126000.
    EXPECT_DOUBLE_EQ(*changed.sourceOfferUnitPriceInclVat(), (240000.0 + 12000.0) / 2);
    // The cost is given with VAT, so the 20.0 passed in takes it out first: 12000 / 1.2 = 10000,
    // and 210000 / 2 = 105000.
    EXPECT_DOUBLE_EQ(*changed.sourceOfferUnitPriceExclVat(), (200000.0 + 10000.0) / 2);
}

TEST(OrderRevisionApplyServiceTest, SecondRevisionAppendsToTheExistingRuns)
{
    OrderProductionPipelineRun::Fields run0;
    run0.revisionNumber = 0;
    run0.stageSnapshot = {QStringLiteral("Cutting")};
    OrderProductionPipelineRun::Fields run1;
    run1.revisionNumber = 1;
    run1.stageSnapshot = {QStringLiteral("Cutting"), QStringLiteral("Welding")};
    run1.completedStages = {applyStage(QStringLiteral("Cutting"))};
    const Order order = applyOrder([&](Order::Fields &f) {
        f.activeRevisionNumber = 1;
        f.activeProductionRevisionNumber = 1;
        // With runs already present, no older run may be built from the order's own fields; that
        // would give four runs instead of three.
        f.productionRuns = {OrderProductionPipelineRun(run0), OrderProductionPipelineRun(run1)};
    });
    const Order changed = OrderRevisionApplyService::applyApprovedRevision(order, applyRevision(2), applyOffer(2),
                                                                           kApplyCompanyStages, kApplyApprovedAt, 20.0);
    ASSERT_EQ(changed.productionRuns().size(), 3u);
    // Compares whole runs, so the stage finished in run 1 must survive unchanged and in its old
    // position.
    EXPECT_EQ(changed.productionRuns()[0], order.productionRuns()[0]);
    EXPECT_EQ(changed.productionRuns()[1], order.productionRuns()[1]);
    EXPECT_EQ(changed.productionRuns()[2].revisionNumber(), 2);
    EXPECT_EQ(changed.activeRevisionNumber(), 2);
}

} // namespace
} // namespace quorvalin
