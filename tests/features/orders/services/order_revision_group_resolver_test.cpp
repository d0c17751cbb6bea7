/*
 * Checks how a revision is resolved to the revisions of other orders that belong with it, either
 * by a common pending request or by a common revision offer, and how the highest revision number
 * is found. A journal stands in for the repository: it is filled with revisions and writes down
 * each lookup, so the tests pin both the members returned and the reads made to get them. Pending
 * members are looked up one order at a time, leaving out the revision's own order, whereas the
 * offer search reads all grouped orders.
 */
#include "features/orders/services/order_revision_group_resolver.h"

#include "support/order_revision_resolver_fakes.h"
#include "platform/errors/state_error.h"
#include "support/coroutines.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace quorvalin;

namespace {

// Builds a revision with just the fields that grouping looks at. The status defaults to
// pendingOffer, so a pending lookup finds it unless a case sets another status.
OrderRevision groupMember(const QString &id, const QString &orderId, int number, std::optional<QString> groupId, QStringList grouped,
                          std::optional<QString> offerId = std::nullopt,
                          OrderRevisionStatus status = OrderRevisionStatus::pendingOffer)
{
    OrderRevision::Fields fields;
    fields.id = id;
    fields.orderId = orderId;
    fields.revisionNumber = number;
    fields.revisionGroupId = std::move(groupId);
    fields.groupedOrderIds = std::move(grouped);
    fields.revisionOfferId = std::move(offerId);
    fields.status = status;
    return OrderRevision(std::move(fields));
}

QStringList memberIds(const std::vector<OrderRevision> &members)
{
    QStringList ids;
    for (const OrderRevision &member : members)
        ids.append(member.id());
    return ids;
}

const QStringList kThreeOrders{"o1", "o2", "o3"};

// Another order's revision joins if it is pending and carries the same group id. The given
// revision is used as it is, without being read again.
TEST(OrderRevisionGroupResolverTest, PendingMembersOfTheSameRequest)
{
    const OrderRevision own = groupMember("r1", "o1", 2, "g", kThreeOrders);
    struct Case {
        const char *name;
        OrderRevision revision;
        std::vector<OrderRevision> others;
        QStringList members;
        QStringList reads;
    };
    // For the whole group, o1 is the revision's own order, so r1 is taken directly while o2 and o3
    // are read. The result follows the grouped ids, r1, r2, r3, although r3 is stored before r2.
    // With fewer than two grouped ids nothing is read. Two missing group ids do not count as
    // equal, so r9 stays out even though its order is read. In the last case o2 has nothing
    // pending and is skipped, which leaves r1 and r3.
    const Case cases[] = {
        {"a revision without grouped orders reads nothing", groupMember("r1", "o1", 1, std::nullopt, {}),
         {groupMember("r2", "o2", 1, std::nullopt, {})}, {"r1"}, {}},
        {"one grouped id counts as none", groupMember("r1", "o1", 1, "g", {"o1"}), {}, {"r1"}, {}},
        {"the whole group in the order of the ids", own,
         {groupMember("r3", "o3", 1, "g", kThreeOrders), groupMember("r2", "o2", 4, "g", kThreeOrders)}, {"r1", "r2", "r3"},
         {"pending:o2", "pending:o3"}},
        {"another group's revision and a missing one are left out", own,
         {groupMember("r2", "o2", 1, "other", kThreeOrders), groupMember("r3", "o3", 1, "g", kThreeOrders, std::nullopt,
                                                                          OrderRevisionStatus::approved)},
         {"r1"}, {"pending:o2", "pending:o3"}},
        {"without a group id another revision does not match", groupMember("r1", "o1", 1, std::nullopt, {"o2", "o1"}),
         {groupMember("r9", "o2", 2, std::nullopt, {})}, {"r1"}, {"pending:o2"}},
        {"the own order need not come first", groupMember("r3", "o3", 1, "g", kThreeOrders),
         {groupMember("r1", "o1", 1, "g", kThreeOrders)}, {"r1", "r3"}, {"pending:o1", "pending:o2"}},
    };
    for (const Case &c : cases) {
        // A new journal for each case, because reads accumulate and would otherwise include those
        // of the case before.
        test::RevisionReadJournal revisions;
        revisions.stored = c.others;
        const std::vector<OrderRevision> members = test::run(OrderRevisionGroupResolver::pendingMembers(c.revision, revisions));
        EXPECT_EQ(memberIds(members), c.members) << c.name;
        EXPECT_EQ(revisions.reads, c.reads) << c.name;
    }
}

// Here the revision offer id decides, and each order contributes at most one revision. Without an
// offer id, with an empty one or with no grouped orders, the revision stands alone and nothing is
// read.
TEST(OrderRevisionGroupResolverTest, MembersSharingOneRevisionOffer)
{
    const OrderRevision own = groupMember("r1b", "o1", 2, "g", kThreeOrders, "T-1-R2");
    struct Case {
        const char *name;
        OrderRevision revision;
        std::vector<OrderRevision> stored;
        QStringList members;
        QStringList reads;
    };
    // In the full case o1 lists r1a with another offer and then r1b, so r1b is taken. For o2 both
    // r2a and r2b match and the first wins. The only revision of o3 has offer T-9, so that order
    // adds nothing, giving r1b and r2a. In the last case no order lists a match, and the answer
    // falls back to the given revision alone, after all three reads.
    const Case cases[] = {
        {"no revision offer", groupMember("r1", "o1", 1, "g", kThreeOrders), {}, {"r1"}, {}},
        {"an empty revision offer id", groupMember("r1", "o1", 1, "g", kThreeOrders, QString()), {}, {"r1"}, {}},
        {"a single order", groupMember("r1", "o1", 1, std::nullopt, {}, "T-1-R1"), {}, {"r1"}, {}},
        {"the first revision of each order with that offer", own,
         {groupMember("r1a", "o1", 1, "f", kThreeOrders, "T-1-R1"), own, groupMember("r2a", "o2", 1, "g", kThreeOrders, "T-1-R2"),
          groupMember("r2b", "o2", 2, "g", kThreeOrders, "T-1-R2"), groupMember("r3a", "o3", 1, "g", kThreeOrders, "T-9")},
         {"r1b", "r2a"}, {"revisions:o1", "revisions:o2", "revisions:o3"}},
        {"the revision is not added by hand when its order does not list it", own, {}, {"r1b"},
         {"revisions:o1", "revisions:o2", "revisions:o3"}},
    };
    for (const Case &c : cases) {
        test::RevisionReadJournal revisions;
        revisions.stored = c.stored;
        const std::vector<OrderRevision> members = test::run(OrderRevisionGroupResolver::membersSharingOffer(c.revision, revisions));
        EXPECT_EQ(memberIds(members), c.members) << c.name;
        EXPECT_EQ(revisions.reads, c.reads) << c.name;
    }
}

// The search starts from 1, so an empty list and the numbers 0 and -1 both give 1. Having 2 and 3
// in either order shows that the largest number counts, not the last one.
TEST(OrderRevisionGroupResolverTest, MaxRevisionNumberIsAtLeastOne)
{
    struct Case {
        std::vector<int> numbers;
        int highest;
    };
    const Case cases[] = {{{}, 1}, {{2, 3}, 3}, {{3, 2}, 3}, {{0, -1}, 1}, {{1}, 1}};
    for (const Case &c : cases) {
        std::vector<OrderRevision> revisions;
        for (int number : c.numbers)
            revisions.push_back(groupMember("r", "o", number, std::nullopt, {}));
        EXPECT_EQ(OrderRevisionGroupResolver::maxRevisionNumber(revisions), c.highest) << c.numbers.size();
    }
}

// The group has other orders to read, so the failing lookup is reached. Its error must come out of
// pendingMembers and not be taken for an order without a pending revision.
TEST(OrderRevisionGroupResolverTest, ReadFailuresReachTheCaller)
{
    struct FailingRevisions : test::RevisionReadJournal {
        QCoro::Task<std::optional<OrderRevision>> getPendingRevisionByOrderId(QString) override
        {
            throw StateError(QStringLiteral("blocked"));
            // Never reached, but it makes the function a coroutine. The exception is therefore
            // held in the task and surfaces when the task is awaited, as with a real failing read.
            co_return std::nullopt;
        }
    } revisions;
    EXPECT_THROW(test::run(OrderRevisionGroupResolver::pendingMembers(groupMember("r1", "o1", 1, "g", kThreeOrders), revisions)),
                 StateError);
}

} // namespace
