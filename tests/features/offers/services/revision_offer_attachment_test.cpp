/*
 * Checks how a draft offer is turned into the revision offer of an order, and how the attachment
 * service that stores it is swapped. decorateDraft() combines the draft with a context that
 * carries the order, its base offer and the cost terms, and the result is compared field by field.
 * The second test goes through the process-wide current() instance, first with the default and
 * then with a recording one, and takes the latter out again at the end.
 */
#include "features/offers/services/revision_offer_attachment.h"

#include "support/coroutines.h"
#include "support/debug_log_capture.h"
#include "support/offer_record_samples.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// Order order-7, unit 2 of a three-unit offer T-100 (rooted at T-1), revision 2, priced alone.
RevisionOfferContext attachmentContext(OrderRevisionOperationalCostBearer bearer, double cost)
{
    Order::Fields order;
    order.id = QStringLiteral("order-7");
    order.createdByUserId = QStringLiteral("order-maker");
    // u-both is in both grant lists, so the merge has to drop a duplicate: u-both and u-offer,
    // then u-order and u-both, then order-maker, give four ids and not five.
    order.visibleToUserIds = {QStringLiteral("u-order"), QStringLiteral("u-both")};
    order.sourceOfferQuantity = 3;
    order.sourceOfferUnitIndex = 2;
    Offer::Fields base = sampleOffer(QStringLiteral("T-100")).fields();
    base.createdByUserId = QStringLiteral("offer-maker");
    base.visibleToUserIds = {QStringLiteral("u-both"), QStringLiteral("u-offer")};
    // The root id T-1 differs from the base offer's T-100, so a result that mixed up root and
    // parent would fail.
    base.rootOfferId = QStringLiteral("T-1");
    RevisionOfferContext context;
    context.order = Order(order);
    context.baseOffer = Offer(base);
    context.offerRevisionNumber = 2;
    context.rootOfferNumber = QStringLiteral("T-100");
    context.operationalCostBearer = bearer;
    context.operationalCostInclVat = cost;
    return context;
}

Offer attachmentDraft()
{
    // The DRAFT1 id must be replaced by the revision's own, while the price of 5000 and the
    // discount of 3 set below must pass through unchanged.
    Offer::Fields draft = sampleOffer(QStringLiteral("DRAFT1")).fields();
    draft.createdByUserId = QStringLiteral("offer-maker");
    draft.priceExclVat = 5000;
    draft.discountPercent = 3;
    return Offer(draft);
}

TEST(RevisionOfferAttachmentTest, TheDraftBecomesTheOrdersRevisionOfferWithACostOnlyWhenTheCustomerBearsIt)
{
    struct Case {
        const char *name;
        OrderRevisionOperationalCostBearer bearer;
        double cost;
        double expectedCost;
        std::optional<QString> expectedBearer;
    };
    // A cost is kept only if the customer bears it and it is above zero. In the other three cases
    // both fields are emptied together: the cost is 0 and the bearer is unset, rather than naming
    // the manufacturer or the third party.
    const Case cases[] = {
        {"the customer bears a cost", OrderRevisionOperationalCostBearer::customer, 1800, 1800, QStringLiteral("customer")},
        {"the manufacturer bears it", OrderRevisionOperationalCostBearer::manufacturer, 1800, 0, std::nullopt},
        {"a third party bears it", OrderRevisionOperationalCostBearer::thirdParty, 1800, 0, std::nullopt},
        {"the customer bears nothing", OrderRevisionOperationalCostBearer::customer, 0, 0, std::nullopt},
    };
    for (const Case &c : cases) {
        const Offer revision = RevisionOfferAttachment().decorateDraft(attachmentDraft(), attachmentContext(c.bearer, c.cost));
        // The id and the offer number are the same text, put together from the context: T-100,
        // then unit index 2, then R with revision number 2.
        EXPECT_EQ(revision.id(), QStringLiteral("T-100-2-R2")) << c.name;
        EXPECT_EQ(revision.offerNumber(), QStringLiteral("T-100-2-R2")) << c.name;
        EXPECT_TRUE(revision.isRevision()) << c.name;
        EXPECT_EQ(revision.revisionNumber(), 2) << c.name;
        EXPECT_EQ(revision.rootOfferId(), QStringLiteral("T-1")) << c.name;
        EXPECT_EQ(revision.parentOfferId(), QStringLiteral("T-100")) << c.name;
        EXPECT_EQ(revision.linkedOrderId(), QStringLiteral("order-7")) << c.name;
        EXPECT_DOUBLE_EQ(revision.revisionOperationalCostInclVat(), c.expectedCost) << c.name;
        EXPECT_EQ(revision.revisionOperationalCostBearer(), c.expectedBearer) << c.name;
        // The offer's grants, the order's, then the order's creator; the draft's creator is the
        // offer's, so it is not granted again.
        EXPECT_EQ(revision.visibleToUserIds(),
                  (QStringList{"u-both", "u-offer", "u-order", "order-maker"}))
            << c.name;
        EXPECT_DOUBLE_EQ(revision.priceExclVat(), 5000) << c.name;
        EXPECT_DOUBLE_EQ(revision.discountPercent(), 3) << c.name;
    }
}

// Stands in for the service and keeps the ids it was given. The parameters are taken by value, so
// the coroutine frame owns them and they outlive the caller's temporaries.
class RecordingRevisionOfferAttachment : public RevisionOfferAttachment {
public:
    QStringList attached;
    QCoro::Task<void> attach(OrderRevision, Offer revisionOffer, RevisionOfferContext) override
    {
        attached.append(revisionOffer.id());
        co_return;
    }
};

TEST(RevisionOfferAttachmentTest, TheDefaultAttachesNothingWithOneLineAndAnInstalledOneTakesItsPlace)
{
    {
        // The inner block ends the log capture before another attachment is installed. The first
        // call relies on no earlier test having left one in place.
        DebugLogCapture log;
        run(RevisionOfferAttachment::current().attach(OrderRevision({}, {}, {}), sampleOffer(QStringLiteral("T-100-2-R2")),
                                                     attachmentContext({}, 0)));
        // This has to be an assertion that stops the test, since front() on an empty list is
        // undefined.
        ASSERT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(log.lines().front().contains(QStringLiteral("T-100-2-R2")));
    }

    // The test keeps its own share of the pointer, so the recorded ids can still be read after the
    // service has let go of it.
    auto installed = std::make_shared<RecordingRevisionOfferAttachment>();
    RevisionOfferAttachment::setCurrent(installed);
    run(RevisionOfferAttachment::current().attach(OrderRevision({}, {}, {}), sampleOffer(QStringLiteral("T-100-2-R2")),
                                                     attachmentContext({}, 0)));
    EXPECT_EQ(installed->attached, QStringList{"T-100-2-R2"});

    // Setting null takes the recording instance out, so later tests in the process don't reach it.
    // current() returns a reference and still has to yield an object, which the address comparison
    // shows to be a different one.
    RevisionOfferAttachment::setCurrent(nullptr);
    EXPECT_NE(&RevisionOfferAttachment::current(), installed.get());
}

} // namespace
