/*
 * Tests which members the picker offers for a new grant on an offer or an order. A fixed member
 * list, in which most members hold a single permission, is passed to the static picker with a
 * creator, a target and the ids already granted, and the resulting ids are compared in list order.
 */
#include "features/auth/root_user_email_scope.h"
#include "features/record_access/services/record_access_user_picker_service.h"

#include <gtest/gtest.h>

#include <optional>

using namespace quorvalin;

namespace {

// Without flags the member has no permission set beyond the defaults; name and address follow from
// the id.
AppUser pickerMember(const QString &id, const AppUserChanges &flags = {})
{
    return AppUser(id, QStringLiteral("Member ") + id, id + QStringLiteral("@firma.test")).copyWith(flags);
}

QStringList pickerIdsOf(const QList<AppUser> &users)
{
    QStringList ids;
    for (const AppUser &user : users)
        ids.append(user.id());
    return ids;
}

// Members in list order: those who see everything anyway, the creator, a granted member, and
// members who can open only the offers tab, only the orders tab, or neither.
class RecordAccessUserPickerServiceTest : public ::testing::Test {
protected:
    test::RootUserEmailScope rootScope{QStringLiteral("root@firma.test")};
    // The address of root differs from the scoped one only in case. The member "all" could open
    // the offers tab through createQuotes, so viewAllRecords is what keeps it out.
    const QList<AppUser> members{
        AppUser("root", "Root", "ROOT@firma.test"),
        pickerMember("flagged", {.isRoot = true}),
        pickerMember("manager", {.isManager = true}),
        pickerMember("all", {.viewAllRecords = true, .createQuotes = true}),
        pickerMember("u8", {.enterAssemblyAndDelivery = true}),
        pickerMember("u1", {.createQuotes = true}),
        pickerMember("u2", {.createQuotes = true, .createOrders = true}),
        pickerMember("u3", {.createQuotes = true}),
        pickerMember("u4", {.enterProductionStages = true}),
        pickerMember("u5", {.createOrders = true}),
        pickerMember("u6", {.viewFinancialRecords = true}),
        pickerMember("u7", {.approveOrders = true}),
    };
};

} // namespace

TEST_F(RecordAccessUserPickerServiceTest, OffersMembersWhoNeedAGrantAndCanOpenTheRecordsTab)
{
    // In the first row u1 is the creator and u2 is granted, which leaves u3. An empty creator
    // counts as none. In the fifth row u5 is both creator and granted, u7 is granted and "gone"
    // matches no member, so u8, u2 and u4 remain in member order.
    const struct {
        const char *name;
        RecordAccessTarget target;
        std::optional<QString> creator;
        QStringList granted;
        QStringList eligible;
    } cases[] = {
        {"offer", RecordAccessTarget::Offer, "u1", {"u2"}, {"u3"}},
        {"order", RecordAccessTarget::Order, "u1", {"u2"}, {"u8", "u4", "u5", "u7"}},
        {"offer without creator", RecordAccessTarget::Offer, std::nullopt, {}, {"u1", "u2", "u3"}},
        {"offer with empty creator", RecordAccessTarget::Offer, "", {}, {"u1", "u2", "u3"}},
        {"order created by a member who is granted too", RecordAccessTarget::Order, "u5", {"u5", "u7", "gone"}, {"u8", "u2", "u4"}},
        {"everyone granted", RecordAccessTarget::Offer, "u9", {"u1", "u2", "u3"}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pickerIdsOf(RecordAccessUserPickerService::eligibleUsers(members, c.creator, c.target, c.granted)), c.eligible) << c.name;
}

TEST_F(RecordAccessUserPickerServiceTest, AnEmptyMemberListOffersNobody)
{
    EXPECT_TRUE(RecordAccessUserPickerService::eligibleUsers({}, "u1", RecordAccessTarget::Order, {}).isEmpty());
}
