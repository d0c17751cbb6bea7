/*
 * Compares two date orders, the one over whole offers and the one over keys read from them
 * beforehand, for all ordered pairs of a small set of offers. Pairs run in both directions and
 * against themselves, so symmetry and equality are covered too.
 */
#include "features/offers/controllers/offers_list_rules.h"

#include "features/offers/utils/offer_list_sort.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvalin {
namespace {

Offer sortDatedOffer(const QString &number, const QDateTime &date)
{
    Offer::Fields fields;
    fields.id = number;
    fields.offerNumber = number;
    fields.date = date;
    return Offer(std::move(fields));
}

// The list sorts by keys it reads once per record; the order must stay the shared one.
TEST(OffersListRules, TheDateOrderOverReadKeysIsTheSharedDateOrder)
{
    const QDateTime noon(QDate(2026, 3, 2), QTime(12, 0));
    // Five offers share noon, so their numbers have to break the tie; one is a minute later and
    // one has no date.
    const std::vector<Offer> offers{
        sortDatedOffer(QStringLiteral("FF"), noon),
        sortDatedOffer(QStringLiteral("100"), noon),
        sortDatedOffer(QStringLiteral("18F3-R2"), noon),
        sortDatedOffer(QStringLiteral("X"), noon),
        sortDatedOffer(QStringLiteral("1"), noon.addSecs(60)),
        sortDatedOffer(QStringLiteral("2"), QDateTime()),
        sortDatedOffer(QStringLiteral("11111111111111111"), noon),
    };
    for (const Offer &a : offers) {
        for (const Offer &b : offers) {
            SCOPED_TRACE((a.offerNumber() + u' ' + b.offerNumber()).toStdString());
            const int shared = OfferListSort::compareOffersByDateDesc(a, b);
            const int list = OffersListRules::compareByDateDesc(OffersListRules::dateOrderKeyOf(a), OffersListRules::dateOrderKeyOf(b));
            // Comparators promise a sign, not a size, so both results are reduced to -1, 0 or 1
            // first.
            EXPECT_EQ((shared > 0) - (shared < 0), (list > 0) - (list < 0));
        }
    }
}

} // namespace
} // namespace quorvalin
