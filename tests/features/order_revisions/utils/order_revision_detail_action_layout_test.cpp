/*
 * Checks which actions the revision detail page offers and who may view the revision offer.
 * OrderRevisionDetailCapabilities::resolve first turns the order, revision, optional offer and
 * optional user into rights, and OrderRevisionDetailActionLayout::resolve then sorts these into
 * primary and sheet actions. The layout is given neither user nor order, so their effect on it has
 * to come through the capabilities. The second test stops at the capabilities and builds no
 * layout.
 */
#include "features/order_revisions/utils/order_revision_detail_action_layout.h"

#include "support/offer_record_samples.h"
#include "support/order_record_samples.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

using Id = OrderRevisionDetailActionId;

// The id u1 matters: the link test puts it in visibleToUserIds to give this user access to the
// order. Rights are added through the changes, so an empty value stands for a member with no
// granted right.
AppUser detailMember(AppUserChanges changes)
{
    return AppUser(QStringLiteral("u1"), QStringLiteral("Ayla"), QStringLiteral("ayla@firma.test")).copyWith(changes);
}

// The requester's id differs from the u1 of detailMember, so no row covers a user acting on their
// own request.
OrderRevision detailRevision(OrderRevisionStatus status, int number)
{
    OrderRevision::Fields f;
    f.id = QStringLiteral("rev-1");
    f.orderId = QStringLiteral("order-1");
    f.status = status;
    f.revisionNumber = number;
    f.requestedByUserId = QStringLiteral("requester");
    return OrderRevision(std::move(f));
}

// The active number is meant to be read against the revision's own number, which is 1 in these
// tests: 1 makes that revision the active one, 2 makes another one active, and 0 matches none.
Order detailOrder(int activeRevision)
{
    Order::Fields f = test::newOrderFields();
    f.status = OrderStatus::approved;
    f.activeRevisionNumber = activeRevision;
    return Order(std::move(f));
}

} // namespace

// What the page offers, from the signed-in user's rights and where the revision stands.
TEST(OrderRevisionDetailActionLayoutTest, ThePageOffersWhatTheUserMayDoOnTheRevisionAsItStands)
{
    struct Case {
        const char *name;
        AppUser user;
        OrderRevisionStatus status;
        int activeRevision;
        bool withRevisionOffer;
        // Vector equality checks order as well as content, so approve has to come before
        // editPricing.
        std::vector<Id> primary;
        std::vector<Id> sheet;
    };
    const Case cases[] = {
        {"a manager on a request without offer", detailMember({.isManager = true}), OrderRevisionStatus::pendingOffer, 0, false,
         {Id::createOffer}, {Id::reject, Id::cancel}},
        {"a manager on an offer awaiting the customer", detailMember({.isManager = true}),
         OrderRevisionStatus::pendingCustomerApproval, 0, true, {Id::approve, Id::editPricing}, {Id::reject, Id::cancel}},
        {"an approver on an offer awaiting the customer", detailMember({.approveOrders = true}),
         OrderRevisionStatus::pendingCustomerApproval, 0, true, {Id::approve}, {Id::reject}},
        {"a stage user on a pending request has no action area", detailMember({.enterProductionStages = true}),
         OrderRevisionStatus::pendingOffer, 0, false, {}, {}},
        {"the active approved revision, for a manager", detailMember({.isManager = true}), OrderRevisionStatus::approved, 1, true,
         {Id::editPricing, Id::close}, {}},
        {"an approved revision that is no longer active", detailMember({.isManager = true}), OrderRevisionStatus::approved, 2, true,
         {Id::close}, {}},
        {"a rejected revision", detailMember({.isManager = true}), OrderRevisionStatus::rejected, 0, true, {Id::close}, {}},
        {"a cancelled revision", detailMember({.isRoot = true}), OrderRevisionStatus::cancelled, 0, false, {Id::close}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const OrderRevision revision = detailRevision(c.status, 1);
        const std::optional<Offer> revisionOffer = c.withRevisionOffer ? std::optional<Offer>(test::sampleOffer(QStringLiteral("T-1-R1")))
                                                                       : std::nullopt;
        // For the approved revision 1, an active number of 1 gives a manager editPricing and
        // close, while an active number of 2 leaves only close.
        const auto caps = OrderRevisionDetailCapabilities::resolve(detailOrder(c.activeRevision), revision, revisionOffer, c.user);
        const auto layout = OrderRevisionDetailActionLayout::resolve(caps, revision);
        EXPECT_EQ(layout.primaryActions, c.primary);
        EXPECT_EQ(layout.sheetActions, c.sheet);
        EXPECT_EQ(layout.hasSheet(), !c.sheet.empty());
        EXPECT_EQ(layout.isEmpty(), c.primary.empty() && c.sheet.empty());
    }
}

// Offer links need commercial access or access to the order itself.
TEST(OrderRevisionDetailActionLayoutTest, OfferLinksNeedCommercialAccessOrTheOrder)
{
    const OrderRevision revision = detailRevision(OrderRevisionStatus::pendingOffer, 1);
    Order::Fields shared = test::newOrderFields();
    shared.visibleToUserIds = {QStringLiteral("u1")};
    // No signed-in user and a member without rights both get false. Either createQuotes or being
    // listed on the order is enough by itself.
    EXPECT_FALSE(OrderRevisionDetailCapabilities::resolve(detailOrder(0), revision, std::nullopt, std::nullopt).canViewRevisionOffer);
    EXPECT_FALSE(OrderRevisionDetailCapabilities::resolve(detailOrder(0), revision, std::nullopt, detailMember({})).canViewRevisionOffer);
    EXPECT_TRUE(OrderRevisionDetailCapabilities::resolve(detailOrder(0), revision, std::nullopt, detailMember({.createQuotes = true}))
                    .canViewRevisionOffer);
    EXPECT_TRUE(OrderRevisionDetailCapabilities::resolve(Order(shared), revision, std::nullopt, detailMember({})).canViewRevisionOffer);
}
