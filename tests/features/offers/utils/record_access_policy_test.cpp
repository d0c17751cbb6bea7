/*
 * Checks who may see an offer or order, who may change its sharing, and which grants a new order
 * or revision offer starts with. Each test walks a table of cases, builds small records and
 * members through the helpers below, and compares the answer of the stateless RecordAccessPolicy
 * functions. Access and management are asked for an offer and an order with the same creator and
 * grants, so the two record kinds cannot drift apart. The fixture sets the root address that the
 * cases recognising root by e-mail depend on.
 */
#include "features/auth/root_user_email_scope.h"
#include "features/offers/utils/record_access_policy.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

using namespace quorvalin;

namespace {

const QString kPolicyRootEmail = QStringLiteral("root@firma.test");

AppUser policyMember(const QString &id, const AppUserChanges &flags = {})
{
    return AppUser(id, QStringLiteral("Member ") + id, id + QStringLiteral("@firma.test")).copyWith(flags);
}

Offer policyOffer(std::optional<QString> creator, QStringList visibleTo)
{
    Offer::Fields fields;
    fields.id = QStringLiteral("offer-1");
    fields.createdByUserId = std::move(creator);
    fields.visibleToUserIds = std::move(visibleTo);
    return Offer(std::move(fields));
}

Order policyOrder(std::optional<QString> creator, QStringList visibleTo)
{
    return Order(QStringLiteral("order-1"), std::move(creator), std::move(visibleTo), QStringLiteral("offer-1"), std::nullopt);
}

class RecordAccessPolicyTest : public ::testing::Test {
protected:
    // A member of the fixture, which gtest builds anew for each test, so the root address is set
    // before the test body runs.
    test::RootUserEmailScope rootScope{kPolicyRootEmail};
};

} // namespace

// Offers and orders follow the same rule, with the see-all test of orders for both.
TEST_F(RecordAccessPolicyTest, AccessIsSeeAllOrCreatorOrTheExactIdInTheGrants)
{
    // Holds none of the flags that open all records, so his rows depend on the creator and the
    // grants alone.
    const AppUser quotesOnly = policyMember("u1", {.createQuotes = true});
    // Ids are compared exactly: "u1 " in the grants or " u1" as creator does not match "u1". An
    // empty creator does not match an empty member id either, although the strings are equal;
    // otherwise a member without an id would own the records without a creator.
    const struct {
        const char *name;
        AppUser user;
        std::optional<QString> creator;
        QStringList visibleTo;
        bool access;
    } cases[] = {
        {"own record", quotesOnly, "u1", {}, true},
        {"shared with him", quotesOnly, "u9", {"u3", "u1"}, true},
        {"shared with his e-mail only", quotesOnly, "u9", {"u1@firma.test"}, false},
        {"shared with his id and a trailing blank", quotesOnly, "u9", {"u1 "}, false},
        {"someone else's, not shared", quotesOnly, "u9", {"u3"}, false},
        {"creator written with blanks", quotesOnly, " u1", {}, false},
        {"no creator", quotesOnly, std::nullopt, {}, false},
        {"empty creator, empty member id", AppUser("", "Nobody", "n@firma.test"), "", {}, false},
        {"approver sees all", policyMember("u2", {.approveOrders = true}), "u9", {}, true},
        {"manager sees all", policyMember("u2", {.isManager = true}), "u9", {}, true},
        {"view all records", policyMember("u2", {.viewAllRecords = true}), "u9", {}, true},
        {"production stages see all", policyMember("u2", {.enterProductionStages = true}), "u9", {}, true},
        {"assembly and delivery see all", policyMember("u2", {.enterAssemblyAndDelivery = true}), "u9", {}, true},
        {"root by flag", policyMember("u2", {.isRoot = true}), "u9", {}, true},
        {"root by address", AppUser("u2", "Root", " ROOT@firma.test"), "u9", {}, true},
        {"order creator does not see all", policyMember("u2", {.createOrders = true}), "u9", {}, false},
        {"financial records do not see all", policyMember("u2", {.viewFinancialRecords = true}), "u9", {}, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(RecordAccessPolicy::hasOfferAccess(policyOffer(c.creator, c.visibleTo), c.user), c.access) << c.name;
        EXPECT_EQ(RecordAccessPolicy::hasOrderAccess(policyOrder(c.creator, c.visibleTo), c.user), c.access) << c.name;
    }
}

TEST_F(RecordAccessPolicyTest, SharingIsManagedByRootManagerAndCreatorOnly)
{
    // Seeing a record is not enough to share it: viewAllRecords and approveOrders open all records
    // in the test above, yet give no right to manage here.
    const struct {
        const char *name;
        AppUser user;
        std::optional<QString> creator;
        bool manage;
    } cases[] = {
        {"creator", policyMember("u1", {.createQuotes = true}), "u1", true},
        {"manager", policyMember("u2", {.isManager = true}), "u1", true},
        {"root by address", AppUser("u2", "Root", kPolicyRootEmail), "u1", true},
        {"root by flag", policyMember("u2", {.isRoot = true}), "u1", true},
        {"sees all but is no manager", policyMember("u2", {.viewAllRecords = true, .approveOrders = true}), "u1", false},
        {"granted member", policyMember("u3", {.createQuotes = true}), "u1", false},
        {"no creator", policyMember("u1", {.createQuotes = true}), std::nullopt, false},
        {"empty creator, empty member id", AppUser("", "Nobody", "n@firma.test"), "", false},
    };
    for (const auto &c : cases) {
        // Each record is granted to u3, so the row with u3 as the user shows that a grant does not
        // let its holder pass the record on.
        EXPECT_EQ(RecordAccessPolicy::canManageOfferAccess(policyOffer(c.creator, {"u3"}), c.user), c.manage) << c.name;
        EXPECT_EQ(RecordAccessPolicy::canManageOrderAccess(policyOrder(c.creator, {"u3"}), c.user), c.manage) << c.name;
    }
}

TEST_F(RecordAccessPolicyTest, ANewOrderKeepsTheOfferGrantsAndAddsTheOfferCreatorForAColleague)
{
    // The offer's grants come first in their order, then the trimmed offer creator if he is
    // neither the order's creator nor already listed. For "u2", "  u1 " and {"u3"} that gives
    // {"u3", "u1"}. Without an order creator nobody is added. The grants themselves are not
    // cleaned, so " u3" and "" stay.
    const struct {
        const char *name;
        std::optional<QString> orderCreator;
        std::optional<QString> offerCreator;
        QStringList offerGrants;
        QStringList expected;
    } cases[] = {
        {"colleague's order, creator with blanks", "u2", "  u1 ", {"u3"}, {"u3", "u1"}},
        {"the offer creator's own order", "u1", " u1 ", {"u3"}, {"u3"}},
        {"no order creator", std::nullopt, "u1", {"u3"}, {"u3"}},
        {"empty order creator", "", "u1", {"u3"}, {"u3"}},
        {"no offer creator", "u2", std::nullopt, {"u3"}, {"u3"}},
        {"blank offer creator", "u2", "   ", {"u3"}, {"u3"}},
        {"offer creator already granted", "u2", "u1", {"u1", "u3"}, {"u1", "u3"}},
        {"grants copied as they are", "u2", "u1", {" u3", "", "u3"}, {" u3", "", "u3", "u1"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RecordAccessPolicy::initialOrderGrantsFromOffer(c.orderCreator, policyOffer(c.offerCreator, c.offerGrants)), c.expected)
            << c.name;
}

TEST_F(RecordAccessPolicyTest, ARevisionOfferJoinsBothGrantListsAndBothCreatorsButItsOwn)
{
    // The order of the result counts, since the lists are compared entry by entry: offer grants,
    // order grants not yet present, offer creator, order creator. With {"u2"}, {"u4"}, "u1" and
    // "u5" a revision by u9 gets {"u2", "u4", "u1", "u5"}. A missing or empty revision creator
    // excludes nobody, so both creators are added, unlike for a new order. Joining drops exact
    // repeats only: the second "" goes, while " u2" and "u2" both stay.
    const struct {
        const char *name;
        std::optional<QString> revisionCreator;
        std::optional<QString> offerCreator;
        QStringList offerGrants;
        std::optional<QString> orderCreator;
        QStringList orderGrants;
        QStringList expected;
    } cases[] = {
        {"revision by the offer's creator", "u1", "u1", {"u2"}, "u5", {"u2", "u4"}, {"u2", "u4", "u5"}},
        {"revision by a third member", "u9", "u1", {"u2"}, "u5", {"u4"}, {"u2", "u4", "u1", "u5"}},
        {"no revision creator", std::nullopt, "u1", {}, "u5", {}, {"u1", "u5"}},
        {"empty revision creator", "", "u1", {}, "u5", {}, {"u1", "u5"}},
        {"creators trimmed, blank and absent skipped", "u9", "  ", {"u2"}, " u5 ", {}, {"u2", "u5"}},
        {"no creators at all", "u9", std::nullopt, {"u2"}, std::nullopt, {"u2"}, {"u2"}},
        {"one creator of both", "u9", "u7", {}, "u7", {}, {"u7"}},
        {"creator already granted", "u9", "u2", {"u2"}, "u5", {"u5"}, {"u2", "u5"}},
        {"grant entries neither trimmed nor filtered", "u9", std::nullopt, {" u2", ""}, std::nullopt, {"u2", ""}, {" u2", "", "u2"}},
    };
    for (const auto &c : cases) {
        const Order order("order-1", c.orderCreator, c.orderGrants, "offer-1", std::nullopt);
        EXPECT_EQ(RecordAccessPolicy::initialRevisionOfferGrants(c.revisionCreator, order, policyOffer(c.offerCreator, c.offerGrants)),
                  c.expected)
            << c.name;
    }
}
