/*
 * Tests how a grant list is edited, viewed and saved for one record. Each test builds a
 * RecordAccessController from the fixture's members, a target, a creator id and a starting list,
 * then grants or revokes ids. The raw id list is the state; the granted and eligible users are
 * views derived from it and from the members, so an id without a member stays in the list but
 * shows in neither view. One test carries the edited list on through RecordAccessService into a
 * fake offer repository.
 */
#include "features/auth/root_user_email_scope.h"
#include "features/offers/repositories/offer_repository.h"
#include "support/offer_repository_fakes.h"
#include "features/record_access/controllers/record_access_controller.h"
#include "features/record_access/services/record_access_service.h"
#include "support/coroutines.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

using namespace quorvalin;
using quorvalin::test::run;

namespace {

AppUser controllerMember(const QString &id, const AppUserChanges &flags = {})
{
    return AppUser(id, QStringLiteral("Member ") + id, id + QStringLiteral("@firma.test")).copyWith(flags);
}

QStringList controllerIdsOf(const QList<AppUser> &users)
{
    QStringList ids;
    for (const AppUser &user : users)
        ids.append(user.id());
    return ids;
}

// Keeps the last grant list written to an offer.
class ControllerFakeOffers : public test::InMemoryOfferRepository {
public:
    QStringList written;

    QCoro::Task<void> updateVisibleToUserIds(QString, QStringList ids) override
    {
        written = ids;
        co_return;
    }
};

// The grant list of an offer created by u1, shared with u2 and with a member who has since
// been deleted.
class RecordAccessControllerTest : public ::testing::Test {
protected:
    test::RootUserEmailScope rootScope{QStringLiteral("root@firma.test")};
    // The expected eligible lists below are written in this order, so moving an entry can break
    // them. The flags decide who is eligible for an offer: u2, u3 and u5 may create quotes, u4 may
    // not, and the manager has access without a grant.
    const QList<AppUser> members{
        controllerMember("u1", {.createQuotes = true}),
        controllerMember("u2", {.createQuotes = true}),
        controllerMember("manager", {.isManager = true}),
        controllerMember("u3", {.createQuotes = true}),
        controllerMember("u4", {.enterProductionStages = true}),
        controllerMember("u5", {.createQuotes = true}),
    };
};

} // namespace

TEST_F(RecordAccessControllerTest, GrantsOnlyEligibleMembersByTheirTrimmedId)
{
    // Trimming comes before the checks: " u5\t" is added as "u5", and " u2 " is recognised as
    // already granted instead of being added a second time. Matching is case-sensitive, so "U3"
    // finds no member. A refused id leaves the list as it was and raises no error.
    const struct {
        const char *name;
        QString id;
        QStringList granted;
    } cases[] = {
        {"eligible member", "u3", {"u2", "gone", "u3"}},
        {"eligible member with blanks", " u5\t", {"u2", "gone", "u5"}},
        {"manager sees it anyway", "manager", {"u2", "gone"}},
        {"cannot open the offers tab", "u4", {"u2", "gone"}},
        {"already granted", " u2 ", {"u2", "gone"}},
        {"deleted member", "gone", {"u2", "gone"}},
        {"unknown id", "u9", {"u2", "gone"}},
        {"empty id", "  ", {"u2", "gone"}},
        {"other case", "U3", {"u2", "gone"}},
    };
    for (const auto &c : cases) {
        // A new controller for each case keeps one case's grant out of the next one's expected
        // list.
        RecordAccessController controller(members, RecordAccessTarget::Offer, "u1", {"u2", "gone"});
        controller.grantUser(c.id);
        EXPECT_EQ(controller.grantedIds(), c.granted) << c.name;
    }
}

TEST_F(RecordAccessControllerTest, TheCreatorIsNeverGranted)
{
    // The creator u1 has the same flag as the eligible u2, so the refusal here comes from being
    // the creator and not from a lacking permission.
    RecordAccessController controller(members, RecordAccessTarget::Offer, "u1", {});
    controller.grantUser("u1");
    EXPECT_TRUE(controller.grantedIds().isEmpty());
}

TEST_F(RecordAccessControllerTest, RevokesTheFirstOccurrenceOfTheExactId)
{
    // From u2, gone, u2, revoking "u2" removes index 0 and leaves gone, u2; removing all matches
    // would leave just gone. Unlike grantUser, revokeUser compares the id untrimmed, so " u2"
    // matches nothing. It needs no known member, which is how the id of a deleted one can still be
    // taken out.
    const struct {
        const char *name;
        QString id;
        QStringList granted;
    } cases[] = {
        {"first of two", "u2", {"gone", "u2"}},
        {"deleted member", "gone", {"u2", "u2"}},
        {"not trimmed", " u2", {"u2", "gone", "u2"}},
        {"not granted", "u3", {"u2", "gone", "u2"}},
    };
    for (const auto &c : cases) {
        RecordAccessController controller(members, RecordAccessTarget::Offer, "u1", {"u2", "gone", "u2"});
        controller.revokeUser(c.id);
        EXPECT_EQ(controller.grantedIds(), c.granted) << c.name;
    }
}

TEST_F(RecordAccessControllerTest, TheViewsFollowTheGrantListAndLeaveADeletedMemberOutOfThem)
{
    RecordAccessController controller(members, RecordAccessTarget::Offer, "u1", {"gone", "u2"});
    QSignalSpy grantedIdsChanged(&controller, &RecordAccessController::grantedIdsChanged);
    QSignalSpy grantedUsersChanged(&controller, &RecordAccessController::grantedUsersChanged);
    QSignalSpy eligibleUsersChanged(&controller, &RecordAccessController::eligibleUsersChanged);

    ASSERT_TRUE(controller.creatorUser().has_value());
    EXPECT_EQ(controller.creatorUser()->id(), "u1");
    EXPECT_EQ(controllerIdsOf(controller.grantedUsers()), QStringList{"u2"});
    // Of the six members, u1 is the creator, u2 is already granted, the manager needs no grant and
    // u4 cannot open offers, which leaves u3 and u5.
    EXPECT_EQ(controllerIdsOf(controller.eligibleUsers()), (QStringList{"u3", "u5"}));

    controller.grantUser("u5");
    EXPECT_EQ(controller.grantedIds(), (QStringList{"gone", "u2", "u5"}));
    EXPECT_EQ(controllerIdsOf(controller.grantedUsers()), (QStringList{"u2", "u5"}));
    EXPECT_EQ(controllerIdsOf(controller.eligibleUsers()), QStringList{"u3"});
    EXPECT_EQ(grantedIdsChanged.count(), 1);
    // The id list must notify exactly once per edit, while the derived views are held to a lower
    // bound, so an extra notification from them is accepted.
    EXPECT_GE(grantedUsersChanged.count(), 1);
    EXPECT_GE(eligibleUsersChanged.count(), 1);

    // The revoked u2 returns to its place in member order, ahead of u3, rather than at the end.
    controller.revokeUser("u2");
    EXPECT_EQ(controllerIdsOf(controller.grantedUsers()), QStringList{"u5"});
    EXPECT_EQ(controllerIdsOf(controller.eligibleUsers()), (QStringList{"u2", "u3"}));
    EXPECT_EQ(grantedIdsChanged.count(), 2);

    // Nothing changes: no notification.
    controller.grantUser("manager");
    controller.revokeUser("u9");
    EXPECT_EQ(grantedIdsChanged.count(), 2);
}

TEST_F(RecordAccessControllerTest, SavingTheGrantListKeepsTheDeletedMembersId)
{
    ControllerFakeOffers offers;
    RecordAccessService service(&offers, nullptr, nullptr);
    RecordAccessController controller(members, RecordAccessTarget::Offer, "u1", {"gone", "u2"});
    controller.grantUser("u3");

    // The ids are saved, not the granted users. Saving from grantedUsers() would silently drop
    // "gone", which has no member behind it.
    const QStringList saved = run(service.saveVisibleToUserIds(std::nullopt, "offer-1", controller.target(), controller.grantedIds()));

    EXPECT_EQ(saved, (QStringList{"gone", "u2", "u3"}));
    EXPECT_EQ(offers.written, saved);
}

TEST_F(RecordAccessControllerTest, TheCreatorIsResolvedFromTheTrimmedIdOrIsNone)
{
    const struct {
        const char *name;
        std::optional<QString> creator;
        std::optional<QString> resolved;
    } cases[] = {
        {"with blanks", " u3 ", "u3"},
        {"absent", std::nullopt, std::nullopt},
        {"blank", "  ", std::nullopt},
        {"deleted member", "gone", std::nullopt},
    };
    for (const auto &c : cases) {
        // The target is an order although u3 has just the quote flag: finding the creator depends
        // on membership, not on what that member may open.
        RecordAccessController controller(members, RecordAccessTarget::Order, c.creator, {});
        const std::optional<AppUser> creator = controller.creatorUser();
        EXPECT_EQ(creator ? std::optional<QString>(creator->id()) : std::nullopt, c.resolved) << c.name;
    }
}
