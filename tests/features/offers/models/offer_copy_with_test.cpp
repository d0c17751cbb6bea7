/*
 * Checks the functions that derive a changed offer from an existing one. Each result is compared
 * as a whole with the starting offer's fields plus the expected change, so a field that is lost or
 * altered by accident fails as surely as one that was not set. The simple operations share one
 * table; the pricing update has its own test because its exchange rate and edit reason follow
 * special rules.
 */
#include "features/offers/models/offer_copy_with.h"
#include "support/offer_record_samples.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// Every field set, so that a copy that drops one shows.
Offer copyWithStartingOffer()
{
    Offer::Fields f = sampleOffer().fields();
    f.createdByUserId = QStringLiteral("uid-1");
    f.quantity = 3;
    f.exchangeRate = 32.4;
    f.discountPercent = 5;
    f.isRevision = true;
    f.revisionNumber = 2;
    f.rootOfferId = QStringLiteral("A1");
    f.linkedOrderId = QStringLiteral("o1");
    f.revisionOperationalCostBearer = QStringLiteral("customer");
    f.visibleToUserIds = {QStringLiteral("u2")};
    f.lastEditReason = QStringLiteral("old reason");
    // Has to be set here, or the renumbering case below could not show that the stamp is cleared.
    f.archiveEmailSentAt = QDateTime::fromMSecsSinceEpoch(1716000000000);
    f.thicknessSnapshot = ResolvedThicknessSnapshot(1.5, 2.0, {3.0}, 1.2, 4.0);
    return Offer(std::move(f));
}

} // namespace

TEST(OfferCopyWithTest, EachOperationChangesOnlyItsFields)
{
    const Offer start = copyWithStartingOffer();
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(1717000000000);
    // Each result is computed while the table is built. The expected change is applied later to a
    // fresh copy of the starting fields, independently of the function under test.
    struct Case {
        const char *name;
        Offer result;
        std::function<void(Offer::Fields &)> expectedChange;
    };
    const Case cases[] = {
        {"customer info", OfferCopyWith::withCustomerInfo(start, "Yeni", "Ankara", "Can", "+90 555", at, QStringLiteral("uid-9")),
         [&](Offer::Fields &f) {
             f.customerTitle = "Yeni";
             f.city = "Ankara";
             f.contactName = "Can";
             f.contactPhone = "+90 555";
             f.lastEditedAt = at;
             f.lastEditedByUserId = "uid-9";
         }},
        {"contact details", OfferCopyWith::withContactDetails(start, "Can", ""), [](Offer::Fields &f) {
             f.contactName = "Can";
             // An empty phone is a real new value and replaces the old one; it does not mean
             // "leave as it is".
             f.contactPhone = "";
         }},
        {"grants", OfferCopyWith::withVisibleToUserIds(start, {"u5", "u6"}), [](Offer::Fields &f) { f.visibleToUserIds = {"u5", "u6"}; }},
        {"archive stamp", OfferCopyWith::withArchiveEmailSentAt(start, at), [&](Offer::Fields &f) { f.archiveEmailSentAt = at; }},
        {"renumbered", OfferCopyWith::withRenumberedOfferNumber(start, "19AAAAAAAAA"), [](Offer::Fields &f) {
             f.offerNumber = "19AAAAAAAAA";
             // A new number also drops the archive stamp, so the renumbered offer no longer counts
             // as already mailed to the archive.
             f.archiveEmailSentAt.reset();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Offer::Fields expected = start.fields();
        c.expectedChange(expected);
        EXPECT_EQ(c.result.fields(), expected);
        EXPECT_EQ(c.result.id(), start.id());
    }
}

TEST(OfferCopyWithTest, UpdatedPricingSetsThePricingAndKeepsTheRestWithTheRulesOfRateAndReason)
{
    const Offer start = copyWithStartingOffer();
    // Holds what the three cases have in common. Exchange rate, the clear flag and edit reason are
    // filled in per case.
    OfferCopyWith::PricingUpdate update;
    update.currency = QStringLiteral("EUR");
    update.isAssemblyExcluded = true;
    update.isShippingExcluded = true;
    update.additionalAmountInclVat = 10;
    update.additionalMarginPercent = 0;
    update.discountAmountInclVat = 20;
    // The starting offer has a discount of 5 percent, so this shows that zero is taken over as a
    // value and not skipped as "nothing given".
    update.discountPercent = 0;
    update.paymentTypeAdjustmentPercent = -2;
    update.priceExclVat = 900;
    update.priceInclVat = 1080;
    update.editedAt = QDateTime::fromMSecsSinceEpoch(1717000000000);
    update.editedByUserId = QStringLiteral("uid-7");
    update.paymentType = QStringLiteral("VADELİ");
    update.revisionOperationalCostInclVat = 300;

    struct Case {
        const char *name;
        // Wins over the rate: in the third case 35.1 is given and the result still has no exchange
        // rate.
        bool clear;
        std::optional<double> rate;
        // An absent rate or reason keeps the old one. Without a rate 32.4 stays, and without a
        // reason "old reason" stays, even when the rate is cleared in the same update.
        std::optional<QString> reason;
        std::optional<double> expectedRate;
        std::optional<QString> expectedReason;
    };
    const Case cases[] = {
        {"no rate, no reason: both stay", false, std::nullopt, std::nullopt, 32.4, QStringLiteral("old reason")},
        {"a new rate and reason", false, 35.1, QStringLiteral("manager ok"), 35.1, QStringLiteral("manager ok")},
        {"cleared even with a rate", true, 35.1, std::nullopt, std::nullopt, QStringLiteral("old reason")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A copy for each case, so a rate or reason from one case cannot leak into the next.
        OfferCopyWith::PricingUpdate given = update;
        given.clearExchangeRate = c.clear;
        given.exchangeRate = c.rate;
        given.editReason = c.reason;
        // The fields not assigned below, such as quantity, grants and the archive stamp, must come
        // through unchanged from the start.
        Offer::Fields expected = start.fields();
        expected.currency = "EUR";
        expected.isAssemblyExcluded = true;
        expected.isShippingExcluded = true;
        expected.additionalAmountInclVat = 10;
        expected.additionalMarginPercent = 0;
        expected.discountAmountInclVat = 20;
        expected.discountPercent = 0;
        expected.paymentTypeAdjustmentPercent = -2;
        expected.priceExclVat = 900;
        expected.priceInclVat = 1080;
        expected.lastEditedAt = update.editedAt;
        expected.lastEditedByUserId = "uid-7";
        expected.paymentType = "VADELİ";
        expected.revisionOperationalCostInclVat = 300;
        expected.exchangeRate = c.expectedRate;
        expected.lastEditReason = c.expectedReason;
        EXPECT_EQ(OfferCopyWith::withUpdatedPricing(start, given).fields(), expected);
    }
}
