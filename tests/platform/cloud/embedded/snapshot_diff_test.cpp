/*
 * Checks snapshotDiff, which turns two lists of documents into a list of changes. Small cases are
 * written as short strings, parsed by one helper and compared with the changes printed by another.
 * In both tests the changes are also applied one by one to the old ids, which must end up as the
 * new ids. The order of the changes therefore matters: every index refers to the list as the
 * earlier changes left it.
 */
#include "platform/cloud/embedded/snapshot_diff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace quorvalin;

namespace {

// A result as a string of one-letter ids, each with its update time as a digit: "a1 b1 c2".
std::vector<CloudDocumentSnapshot> result(const char *text)
{
    std::vector<CloudDocumentSnapshot> documents;
    // Skipping empty parts makes the empty text an empty result rather than one document with an
    // empty id.
    for (const QString &entry : QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        CloudDocumentSnapshot document;
        document.id = entry.left(1);
        document.exists = true;
        // All that follows the first letter is the time: "b2" gives id b at time 2. The same id
        // with another time is how a case states a modified document.
        document.updateTime = CloudTimestamp(entry.mid(1).toLongLong());
        documents.push_back(document);
    }
    return documents;
}

// Changes as "+b@1" (added at 1), "-b@1" (removed from 1), "~b@1>2" (modified, moved 1 to 2).
QString describe(const std::vector<CloudDocumentChange> &changes)
{
    QStringList parts;
    for (const CloudDocumentChange &change : changes) {
        // An added document prints only its new index and a removed one only its old index; a
        // modified one prints both, even when they are equal, as in "~b@1>1".
        switch (change.type) {
        case CloudDocumentChange::Type::Added:
            parts.append(QStringLiteral("+%1@%2").arg(change.document.id).arg(change.newIndex));
            break;
        case CloudDocumentChange::Type::Removed:
            parts.append(QStringLiteral("-%1@%2").arg(change.document.id).arg(change.oldIndex));
            break;
        case CloudDocumentChange::Type::Modified:
            parts.append(QStringLiteral("~%1@%2>%3").arg(change.document.id).arg(change.oldIndex).arg(change.newIndex));
            break;
        }
    }
    return parts.join(QLatin1Char(' '));
}

QStringList ids(const std::vector<CloudDocumentSnapshot> &documents)
{
    QStringList list;
    for (const CloudDocumentSnapshot &document : documents)
        list.append(document.id);
    return list;
}

// The list that applying the changes in order to the old list gives; each change must find its
// document at its old index.
QStringList replayed(const std::vector<CloudDocumentSnapshot> &before, const std::vector<CloudDocumentChange> &changes)
{
    QStringList list = ids(before);
    for (const CloudDocumentChange &change : changes) {
        // A negative index means there is no such side: without an old index nothing is taken out,
        // and without a new one nothing is put in.
        if (change.oldIndex >= 0) {
            // EXPECT_LT records the failure but carries on, so the check after it must return
            // before the list is read out of range.
            EXPECT_LT(change.oldIndex, list.size());
            if (change.oldIndex >= list.size())
                return {};
            EXPECT_EQ(list[change.oldIndex], change.document.id);
            // Removal comes before insertion, so the new index counts positions without the moved
            // document. For "~b@1>2", a b c becomes a c, and b then goes in at 2, giving a c b.
            list.removeAt(change.oldIndex);
        }
        if (change.newIndex >= 0)
            list.insert(change.newIndex, change.document.id);
    }
    return list;
}

} // namespace

TEST(SnapshotDiffTest, ChangesTurnTheOldResultIntoTheNew)
{
    // Indexes follow the running list. In "removed, added and moved", a b c d becomes a c d after
    // -b@1, d a c after ~d@2>0 and d a e c after +e@2. For the same reason "all removed" takes
    // both documents from index 0.
    const struct {
        const char *name;
        const char *before;
        const char *after;
        const char *changes;
    } cases[] = {
        {"first result", "", "a1 b1", "+a@0 +b@1"},
        {"nothing changed", "a1 b1 c1", "a1 b1 c1", ""},
        {"all removed", "a1 b1", "", "-a@0 -b@0"},
        {"removed in the middle", "a1 b1 c1", "a1 c1", "-b@1"},
        {"added in front", "b1 c1", "a1 b1 c1", "+a@0"},
        {"added at the end", "a1 b1", "a1 b1 c1", "+c@2"},
        {"modified in place", "a1 b1 c1", "a1 b2 c1", "~b@1>1"},
        {"moved to the end", "a1 b1 c1", "a1 c1 b2", "~b@1>2"},
        {"moved to the front", "a1 b1 c1", "c2 a1 b1", "~c@2>0"},
        {"two swapped", "a1 b1", "b2 a2", "~b@1>0 ~a@1>1"},
        {"removed, added and moved", "a1 b1 c1 d1", "d2 a1 e1 c1", "-b@1 ~d@2>0 +e@2"},
        {"every document modified", "a1 b1", "a2 b2", "~a@0>0 ~b@1>1"},
    };
    for (const auto &c : cases) {
        const std::vector<CloudDocumentSnapshot> before = result(c.before);
        const std::vector<CloudDocumentSnapshot> after = result(c.after);
        const std::vector<CloudDocumentChange> changes = snapshotDiff(before, after);
        EXPECT_EQ(describe(changes), QString::fromLatin1(c.changes)) << c.name;

        // Applying the changes in order to the old list gives the new one.
        EXPECT_EQ(replayed(before, changes), ids(after)) << c.name;
    }
}

// The generator has a fixed seed, so a failing run can be repeated with the same build. The
// expected changes are not spelled out here; replay and the number of changes stand in for them.
TEST(SnapshotDiffTest, ALargeResultWithEveryKindOfChangeReplaysIntoTheNew)
{
    // Thousands of documents: a fifth removed, a fifth modified and moved anywhere, others added
    // anywhere, the rest unchanged in their order, which need no change of their own.
    std::mt19937 random(45);
    std::vector<CloudDocumentSnapshot> before;
    const auto document = [](const QString &id, qint64 updateTime) {
        CloudDocumentSnapshot made;
        made.id = id;
        made.exists = true;
        made.updateTime = CloudTimestamp(updateTime);
        return made;
    };
    for (int i = 0; i < 5000; ++i)
        before.push_back(document(QStringLiteral("d%1").arg(i), 1));
    std::vector<CloudDocumentSnapshot> after;
    std::vector<CloudDocumentSnapshot> moved;
    for (const CloudDocumentSnapshot &old : before) {
        // Roll 0 drops the document, 1 sets it aside with time 2 to be placed elsewhere, and 2 to
        // 4 keep it at time 1 in its old order.
        const unsigned roll = random() % 5;
        if (roll == 1)
            moved.push_back(document(old.id, 2));
        else if (roll != 0)
            after.push_back(old);
    }
    for (int i = 0; i < 800; ++i)
        moved.push_back(document(QStringLiteral("n%1").arg(i), 3));
    std::shuffle(moved.begin(), moved.end(), random);
    // The remainder by size plus one also allows the position after the last document. Insertions
    // shift the kept documents but never reorder them among themselves.
    for (const CloudDocumentSnapshot &placed : moved)
        after.insert(after.begin() + qsizetype(random() % (after.size() + 1)), placed);

    const std::vector<CloudDocumentChange> changes = snapshotDiff(before, after);
    EXPECT_EQ(replayed(before, changes), ids(after));
    // Time 1 marks a kept document, since modified ones carry 2 and new ones 3.
    size_t unchanged = 0;
    for (const CloudDocumentSnapshot &entry : after)
        unchanged += entry.updateTime == CloudTimestamp(1) ? 1 : 0;
    // Old documents that were not kept were either removed or modified, and each needs one change,
    // as does each of the 800 added. With 3000 kept, that would be 5000 - 3000 + 800 = 2800. A
    // diff that also reported shifted but unchanged documents would replay correctly and still
    // fail here.
    EXPECT_EQ(changes.size(), before.size() - unchanged + 800);
}
