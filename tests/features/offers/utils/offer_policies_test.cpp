/*
 * Tables of who may delete offers, edit them, and raise, fulfil or cancel discount requests. Each
 * test builds the same small cast of members, pairs them with an ordinary, a revision or a legacy
 * offer, and compares the policy's answer with the row's expected value. Neighbouring rows mostly
 * differ in a single condition, so a failing row points at the rule that changed. The policies get
 * everything as arguments, so the rows share no state and their order doesn't matter.
 */
#include "features/offers/utils/discount_request_policy.h"
#include "features/offers/utils/offer_delete_policy.h"
#include "features/offers/utils/offer_edit_policy.h"

#include "features/offers/utils/offer_rules_test_support.h"

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// The members the policy tables are about. The owner made the offer; "stranger" may not see it.
struct PolicyMembers {
    // Ids matter as well as flags: ruleOffer() is created by m-owner, and the requests below are
    // raised by m-owner and assigned to m-manager.
    AppUser root = ruleMember("m-root", {.isRoot = true});
    AppUser manager = ruleMember("m-manager", {.isManager = true});
    AppUser owner = ruleMember("m-owner", {.createQuotes = true});
    // Has the same id as owner on purpose, so only the missing createQuotes flag can explain a
    // different answer.
    AppUser ownerWithoutQuotes = ruleMember("m-owner");
    AppUser seeAllQuoter = ruleMember("m-seeall", {.viewAllRecords = true, .createQuotes = true});
    AppUser stranger = ruleMember("m-stranger", {.createQuotes = true});
};

} // namespace

TEST(OfferPoliciesTest, onlyTheRootUserAndManagersDeleteAndNeverAnOfferWithALinkedOrder)
{
    // Being the offer's creator or seeing all records gives no right to delete; only the two roles
    // do.
    const PolicyMembers m;
    const Offer revision = ruleOffer([](Offer::Fields &f) { f.isRevision = true; });
    const struct {
        const char *name;
        std::optional<AppUser> user;
        bool records;
    } cases[] = {
        {"root", m.root, true},
        {"manager", m.manager, true},
        {"quoter", m.owner, false},
        {"see-all member", m.seeAllQuoter, false},
        {"nobody", std::nullopt, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(OfferDeletePolicy::canDeleteRecords(c.user), c.records) << c.name;
        EXPECT_EQ(OfferDeletePolicy::canDeleteOffer(false, c.user), c.records) << c.name;
        // A linked order blocks the deletion for every member in the table, root included.
        EXPECT_FALSE(OfferDeletePolicy::canDeleteOffer(true, c.user)) << c.name;
        EXPECT_EQ(OfferDeletePolicy::canDeleteRevisionOffer(revision, c.user), c.records) << c.name;
        // The revision check refuses an ordinary offer even to root and managers, who may delete
        // it through canDeleteOffer().
        EXPECT_FALSE(OfferDeletePolicy::canDeleteRevisionOffer(ruleOffer(), c.user)) << c.name << ": not a revision";
    }
}

TEST(OfferPoliciesTest, pricingEditsNeedAModuleOfferTheMemberSeesAndQuotersStopAtRevisionsAndOrders)
{
    const PolicyMembers m;
    const Offer plain = ruleOffer();
    const Offer revision = ruleOffer([](Offer::Fields &f) { f.isRevision = true; });
    // An offer without a module configuration has no pricing edit for anyone, but root may still
    // change its customer data.
    const Offer legacy = ruleOffer([](Offer::Fields &f) { f.hasModuleConfiguration = false; });
    // Pricing and customer data follow different rules. Root and managers pass both, even on a
    // revision, and root even with an active order. A quoter gets pricing only, on an offer they
    // can see that is neither a revision nor tied to an active order.
    const struct {
        const char *name;
        Offer offer;
        std::optional<AppUser> user;
        bool activeOrder;
        bool pricing;
        bool customer;
    } cases[] = {
        {"root", plain, m.root, false, true, true},
        {"root, revision with an order", revision, m.root, true, true, true},
        {"manager, revision", revision, m.manager, false, true, true},
        {"root, legacy", legacy, m.root, false, false, true},
        {"owner quoter", plain, m.owner, false, true, false},
        {"owner quoter, active order", plain, m.owner, true, false, false},
        {"owner quoter, revision", revision, m.owner, false, false, false},
        {"owner quoter, legacy", legacy, m.owner, false, false, false},
        {"owner without createQuotes", plain, m.ownerWithoutQuotes, false, false, false},
        {"see-all quoter", plain, m.seeAllQuoter, false, true, false},
        {"quoter who may not see it", plain, m.stranger, false, false, false},
        {"nobody", plain, std::nullopt, false, false, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(OfferEditPolicy::canEditOfferPricing(c.offer, c.user, c.activeOrder), c.pricing) << c.name;
        // The active order isn't passed here, so it can't influence who edits customer data.
        EXPECT_EQ(OfferEditPolicy::canEditOfferCustomerInfo(c.offer, c.user), c.customer) << c.name;
    }
}

TEST(OfferPoliciesTest, discountRequestsAreRaisedByStaffQuotersAndResolvedByTheAssignedManagerOrRoot)
{
    const PolicyMembers m;
    const Offer plain = ruleOffer();
    // Stands for a request already open on the offer. The row that uses it is otherwise the same
    // as the first one, so the open request alone blocks a second.
    const DiscountRequest pending = ruleRequest("m-owner", "m-manager");
    // Root and managers are refused because raising a request is for quoters without those roles.
    // For quoters the limits resemble those on pricing: a module offer they can see that isn't a
    // revision.
    const struct {
        const char *name;
        Offer offer;
        std::optional<DiscountRequest> pending;
        std::optional<AppUser> user;
        bool may;
    } requests[] = {
        {"owner quoter", plain, std::nullopt, m.owner, true},
        {"see-all quoter", plain, std::nullopt, m.seeAllQuoter, true},
        {"a second request", plain, pending, m.owner, false},
        {"manager", plain, std::nullopt, m.manager, false},
        {"root", plain, std::nullopt, m.root, false},
        {"without createQuotes", plain, std::nullopt, m.ownerWithoutQuotes, false},
        {"revision offer", ruleOffer([](Offer::Fields &f) { f.isRevision = true; }), std::nullopt, m.owner, false},
        {"legacy offer", ruleOffer([](Offer::Fields &f) { f.hasModuleConfiguration = false; }), std::nullopt, m.owner, false},
        {"an offer the member may not see", plain, std::nullopt, m.stranger, false},
        {"nobody", plain, std::nullopt, std::nullopt, false},
    };
    for (const auto &c : requests)
        EXPECT_EQ(DiscountRequestPolicy::canRequestDiscount(c.offer, c.pending, c.user), c.may) << c.name;

    // While an offer is being created there is no stored offer to check, so the answer depends on
    // the member alone.
    EXPECT_TRUE(DiscountRequestPolicy::canOpenDiscountRequestDuringCreation(m.owner));
    EXPECT_FALSE(DiscountRequestPolicy::canOpenDiscountRequestDuringCreation(m.manager));
    EXPECT_FALSE(DiscountRequestPolicy::canOpenDiscountRequestDuringCreation(m.ownerWithoutQuotes));
    EXPECT_FALSE(DiscountRequestPolicy::canOpenDiscountRequestDuringCreation(std::nullopt));

    // A manager by flag but not the one assigned, to show that the role isn't enough to fulfil a
    // request.
    const AppUser otherManager = ruleMember("m-other-manager", {.isManager = true});
    // Fulfilling and cancelling never go to the same member here: the assigned manager or root
    // fulfils, the requester cancels. Once the status is completed, rejected or cancelled, the
    // rows refuse both.
    const struct {
        const char *name;
        DiscountRequestStatus status;
        std::optional<AppUser> user;
        bool fulfil;
        bool cancel;
    } resolutions[] = {
        {"assigned manager", DiscountRequestStatus::pending, m.manager, true, false},
        {"another manager", DiscountRequestStatus::pending, otherManager, false, false},
        {"root", DiscountRequestStatus::pending, m.root, true, false},
        {"requester", DiscountRequestStatus::pending, m.owner, false, true},
        {"stranger", DiscountRequestStatus::pending, m.stranger, false, false},
        {"nobody", DiscountRequestStatus::pending, std::nullopt, false, false},
        {"root, completed", DiscountRequestStatus::completed, m.root, false, false},
        {"assigned manager, rejected", DiscountRequestStatus::rejected, m.manager, false, false},
        {"requester, cancelled", DiscountRequestStatus::cancelled, m.owner, false, false},
        {"requester, completed", DiscountRequestStatus::completed, m.owner, false, false},
    };
    for (const auto &c : resolutions) {
        // Requester and assigned manager are the same in each row; only the status and the viewing
        // member vary.
        const DiscountRequest request = ruleRequest("m-owner", "m-manager", c.status);
        EXPECT_EQ(DiscountRequestPolicy::canFulfillDiscountRequest(request, c.user), c.fulfil) << c.name;
        EXPECT_EQ(DiscountRequestPolicy::canCancelDiscountRequest(request, c.user), c.cancel) << c.name;
    }
}
