/*
 * Checks who may see an offer and whose name is shown as its author. The list filter and the
 * single-offer check run over the same offers and users, because a list and a detail view must
 * agree on ordinary offers. They part on revision offers, which the list drops and the single
 * check still allows. The name lookup is separate: it matches the offer's creator id against a
 * user list and falls back to a dash.
 */
#include "features/offers/utils/offer_visibility.h"

#include "features/offers/utils/offer_rules_test_support.h"
#include "features/offers/utils/resolve_offer_prepared_by_name.h"

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// The id doubles as the offer number, so the order of the ids in a result shows the order by
// number.
Offer visibleOffer(const QString &id, const std::optional<QString> &creator, const QStringList &grants = {},
                   bool isRevision = false)
{
    return ruleOffer([&](Offer::Fields &f) {
        f.id = id;
        f.offerNumber = id;
        f.createdByUserId = creator;
        f.visibleToUserIds = grants;
        f.isRevision = isRevision;
    });
}

// Keeps the order of the input, so comparing the result checks the sorting as well as the
// selection.
QStringList visibleIds(const std::vector<Offer> &offers)
{
    QStringList ids;
    for (const Offer &offer : offers)
        ids.append(offer.id());
    return ids;
}

} // namespace

TEST(OfferVisibilityTest, seeAllFlagsShowEveryOfferAndOthersSeeTheirOwnAndSharedOnes)
{
    // Newest number first: C, B, A, 9, 8.
    const std::vector<Offer> offers{
        visibleOffer("8", QStringLiteral("m-staff")),
        visibleOffer("9", QStringLiteral("someone"), {QStringLiteral("m-staff")}),
        visibleOffer("A", QStringLiteral("someone")),
        visibleOffer("B", QStringLiteral(""), {QStringLiteral("m-other")}),
        visibleOffer("C", std::nullopt),
    };
    // Among the flags tried here, approveOrders and the two enter flags open the whole list, while
    // createQuotes, createOrders and viewFinancialRecords open nothing by themselves. The user
    // m-staff gets 8 as its creator and 9 through the grant; m-other gets B through the grant
    // alone. The offers go in as 8, 9, A, B, C and must come out reversed.
    const struct {
        const char *name;
        AppUser user;
        QStringList visible;
    } cases[] = {
        {"root", ruleMember("m-root", {.isRoot = true}), {"C", "B", "A", "9", "8"}},
        {"manager", ruleMember("m-manager", {.isManager = true}), {"C", "B", "A", "9", "8"}},
        {"viewAllRecords", ruleMember("m-v", {.viewAllRecords = true}), {"C", "B", "A", "9", "8"}},
        {"approveOrders alone", ruleMember("m-a", {.approveOrders = true}), {"C", "B", "A", "9", "8"}},
        {"enterProductionStages", ruleMember("m-p", {.enterProductionStages = true}), {"C", "B", "A", "9", "8"}},
        {"enterAssemblyAndDelivery", ruleMember("m-d", {.enterAssemblyAndDelivery = true}), {"C", "B", "A", "9", "8"}},
        {"creator and grantee", ruleMember("m-staff", {.createQuotes = true}), {"9", "8"}},
        {"listed on an offer without creator", ruleMember("m-other", {.createQuotes = true, .createOrders = true}), {"B"}},
        {"nobody special", ruleMember("m-none", {.viewFinancialRecords = true, .createQuotes = true}), {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(visibleIds(OfferVisibility::filterForViewer(offers, c.user)), c.visible) << c.name;
        // Both functions must give the same verdict for each pair of offer and user.
        for (const Offer &offer : offers)
            EXPECT_EQ(OfferVisibility::canViewOffer(offer, c.user), c.visible.contains(offer.id())) << c.name << " " << offer.id().toStdString();
    }
}

TEST(OfferVisibilityTest, revisionOffersAreNeverListedButStayViewable)
{
    // The strongest viewer is used, who also created the first revision, so the empty list can
    // only be due to isRevision.
    const AppUser root = ruleMember("m-root", {.isRoot = true});
    const Offer revision = visibleOffer("A-R1", QStringLiteral("m-root"), {}, true);
    EXPECT_TRUE(OfferVisibility::filterForViewer({revision, visibleOffer("B-R2", std::nullopt, {}, true)}, root).empty());
    EXPECT_TRUE(OfferVisibility::canViewOffer(revision, root));
}

TEST(OfferVisibilityTest, thePreparedByNameIsTheCreatorsTrimmedNameOrADash)
{
    // Two users share the id m-1 and the first one wins. The padded and the blank name show that
    // trimming happens before the name is judged empty.
    const QList<AppUser> users{
        AppUser(QStringLiteral("m-1"), QStringLiteral("  Ayşe Kaya "), QStringLiteral("a@firma.test")),
        AppUser(QStringLiteral("m-2"), QStringLiteral("   "), QStringLiteral("b@firma.test")),
        AppUser(QStringLiteral("m-1"), QStringLiteral("Second of the same id"), QStringLiteral("c@firma.test")),
    };
    const struct {
        const char *name;
        std::optional<QString> creator;
        const char *shown;
    } cases[] = {
        {"a member", QStringLiteral("m-1"), "Ayşe Kaya"},
        {"the creator id trimmed", QStringLiteral(" m-1 "), "Ayşe Kaya"},
        {"a blank name", QStringLiteral("m-2"), "-"},
        {"not a member", QStringLiteral("m-9"), "-"},
        {"empty", QStringLiteral(""), "-"},
        {"absent", std::nullopt, "-"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(resolveOfferPreparedByName(visibleOffer("A", c.creator), users), QString::fromUtf8(c.shown)) << c.name;
}
