/*
 * Checks how the resolver picks the offer a revision is compared against, and how little it reads
 * to get there. The order tried is the revision offer's parent, the financial record of the
 * previous revision number, the offer of the previous stored revision, then the order's own active
 * or source offer. Fakes stand in for the stores and write down their reads, so a case fixes both
 * the answer and the lookups it took. The second test goes one step further and turns the resolved
 * id into a stored offer.
 */
#include "features/order_revisions/services/order_revision_baseline_resolver.h"

#include "support/order_revision_resolver_fakes.h"
#include "support/coroutines.h"
#include "support/offer_record_samples.h"

#include <gtest/gtest.h>

#include <optional>

using namespace quorvalin;

namespace {

// Owns the three fakes and lends them to the resolver by pointer, so it has to outlive the
// resolver call. A fresh one per case keeps the reads of one case out of the next.
struct BaselineStores {
    test::RevisionReadJournal revisions;
    test::FinancialRecordReadJournal records;
    test::OfferReadJournal offers;

    OrderRevisionBaselineStores stores()
    {
        return OrderRevisionBaselineStores{.revisions = &revisions, .financialRecords = &records, .offers = &offers};
    }
    // Joined store by store, not by time: record reads come first even if another store had been
    // asked earlier. An expected list therefore shows what was asked, while the order between
    // stores is fixed here.
    QStringList reads() const { return records.reads + revisions.reads + offers.reads; }
};

// The defaults describe an order no revision has touched: active number 0, no active offer, source
// offer T-1. An absent active offer and an empty one are different inputs, which is why the
// parameter is optional.
Order baselineOrder(int activeRevisionNumber = 0, std::optional<QString> activeSourceOfferId = std::nullopt,
                    const QString &sourceOfferId = QStringLiteral("T-1"))
{
    Order::Fields fields;
    fields.id = QStringLiteral("o1");
    fields.sourceOfferId = sourceOfferId;
    fields.activeRevisionNumber = activeRevisionNumber;
    fields.activeSourceOfferId = std::move(activeSourceOfferId);
    return Order(std::move(fields));
}

OrderRevision numberedRevision(int number, OrderRevisionStatus status = OrderRevisionStatus::pendingOffer,
                               std::optional<QString> offerId = std::nullopt)
{
    OrderRevision::Fields fields;
    fields.id = QStringLiteral("rev-%1").arg(number);
    fields.orderId = QStringLiteral("o1");
    fields.revisionNumber = number;
    fields.status = status;
    fields.revisionOfferId = std::move(offerId);
    return OrderRevision(std::move(fields));
}

// Only the parent differs from the sample offer, so the parent alone explains a changed result.
Offer offerWithParent(std::optional<QString> parent)
{
    Offer::Fields fields = test::sampleOffer(QStringLiteral("T-1-R3")).fields();
    fields.parentOfferId = std::move(parent);
    return Offer(std::move(fields));
}

TEST(OrderRevisionBaselineResolverTest, BaselineOfferIdInTurn)
{
    struct Case {
        const char *name;
        Order order;
        OrderRevision revision;
        std::optional<Offer> revisionOffer;
        bool recordForPrevious;
        bool previousRevisionOffer;
        std::optional<QString> baseline;
        QStringList reads;
    };
    // The rows go down the fallback chain, with rows that miss the earlier sources reaching the
    // later ones. For revision 2 with an empty parent, the record for number 1 gives SRC-1 and
    // revisions are not read. For revision 3 over active 1, nothing is found for number 2, and
    // since 3 is ahead of 1 the active offer T-1-R1b wins. With active 3 the same revision is no
    // longer ahead, so the source offer T-1 is taken.
    const Case cases[] = {
        {"the revision offer's parent, without any read", baselineOrder(1), numberedRevision(2), offerWithParent("T-1-R1"), true, true,
         "T-1-R1", {}},
        {"an empty parent counts as none", baselineOrder(1), numberedRevision(2), offerWithParent(QString()), true, false, "SRC-1",
         {"record:o1:1"}},
        {"revision 1 takes the record of the first approval", baselineOrder(), numberedRevision(1), std::nullopt, true, false, "SRC-0",
         {"record:o1:0"}},
        {"the previous revision's offer without its record", baselineOrder(1), numberedRevision(2), std::nullopt, false, true, "T-1-R1",
         {"record:o1:1", "revisions:o1"}},
        {"a pending revision ahead of the active one takes the active offer", baselineOrder(1, "T-1-R1b"),
         numberedRevision(3, OrderRevisionStatus::pendingCustomerApproval), std::nullopt, false, false, "T-1-R1b",
         {"record:o1:2", "revisions:o1"}},
        {"without an active offer, the source offer", baselineOrder(1), numberedRevision(3), std::nullopt, false, false, "T-1",
         {"record:o1:2", "revisions:o1"}},
        {"an empty active offer id is returned as it is", baselineOrder(1, QString()), numberedRevision(3), std::nullopt, false, false,
         QString(), {"record:o1:2", "revisions:o1"}},
        {"an approved revision falls back to the source offer", baselineOrder(2, "T-1-R2"),
         numberedRevision(2, OrderRevisionStatus::approved), std::nullopt, false, false, "T-1", {"record:o1:1", "revisions:o1"}},
        {"a pending revision the order already applied takes the source offer", baselineOrder(3, "T-1-R3"), numberedRevision(3),
         std::nullopt, false, false, "T-1", {"record:o1:2", "revisions:o1"}},
    };
    for (const Case &c : cases) {
        BaselineStores stores;
        // Records and revisions are both looked up under the number before: revision 2 looks at 1,
        // and revision 1 looks at 0, the state before any revision.
        const int previous = c.revision.revisionNumber() - 1;
        if (c.recordForPrevious)
            stores.records.put(QStringLiteral("o1"), previous, QStringLiteral("SRC-%1").arg(previous));
        // A revision of that number without an offer comes first and is passed over.
        stores.revisions.stored.push_back(numberedRevision(previous, OrderRevisionStatus::approved, QString()));
        // Shares its number with the entry pushed just before, so finding it proves the search
        // goes on past a match whose offer id is empty.
        if (c.previousRevisionOffer)
            stores.revisions.stored.push_back(numberedRevision(previous, OrderRevisionStatus::approved, QStringLiteral("T-1-R%1").arg(previous)));
        const std::optional<QString> baseline = test::run(
            OrderRevisionBaselineResolver::resolveBaselineOfferId(c.order, c.revision, c.revisionOffer, stores.stores()));
        EXPECT_EQ(baseline, c.baseline) << c.name;
        EXPECT_EQ(stores.reads(), c.reads) << c.name;
    }
}

// Revision 1 has no record or previous revision here, so the order's source offer id is what gets
// resolved. The empty id case stores T-1 as well, so its missing result comes from the id and not
// from an empty store.
TEST(OrderRevisionBaselineResolverTest, BaselineOfferIsReadOnlyForANonEmptyId)
{
    struct Case {
        const char *name;
        Order order;
        bool stored;
        std::optional<QString> offerId;
        QStringList offerReads;
    };
    const Case cases[] = {
        {"a stored baseline", baselineOrder(), true, "T-1", {"T-1"}},
        {"a baseline that names no stored offer", baselineOrder(), false, std::nullopt, {"T-1"}},
        {"an empty baseline id reads no offer", baselineOrder(0, std::nullopt, QString()), true, std::nullopt, {}},
    };
    for (const Case &c : cases) {
        BaselineStores stores;
        if (c.stored)
            stores.offers.offers.push_back(test::sampleOffer(QStringLiteral("T-1")));
        const std::optional<Offer> baseline =
            test::run(OrderRevisionBaselineResolver::resolveBaselineOffer(c.order, numberedRevision(1), std::nullopt, stores.stores()));
        // Compares ids through an optional, so a missing offer and a wrong offer both show up as a
        // plain mismatch.
        EXPECT_EQ(baseline ? std::optional<QString>(baseline->id()) : std::nullopt, c.offerId) << c.name;
        EXPECT_EQ(stores.offers.reads, c.offerReads) << c.name;
    }
}

} // namespace
