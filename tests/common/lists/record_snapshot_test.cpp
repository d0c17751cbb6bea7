/*
 * Checks that RecordSnapshot keeps the value made from a record for as long as an equal record
 * keeps being delivered, and that it reports what came and went. Each replace is compared with the
 * list from the one before, and a counter in the kept type shows how many values were built anew.
 * A second test covers the index-based filter, sort and lookup.
 */
#include "common/lists/record_snapshot.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

// Equality covers both id and text, so an edited text gives a different record under the same id.
struct Note {
    QString noteId;
    QString text;
    const QString &id() const { return noteId; }
    bool operator==(const Note &) const = default;
};

// Counts how often the list made what it keeps of a record.
struct Prepared {
    explicit Prepared(const Note &note) : upper(note.text.toUpper()) { ++made; }
    QString upper;
    // Shared by all instances, so it has to be zeroed before each delivery that is to be counted.
    static inline int made = 0;
};

using Notes = RecordSnapshot<Note, Prepared>;

QStringList uppersOf(const Notes &notes)
{
    QStringList uppers;
    for (std::size_t i = 0; i < notes.size(); ++i)
        uppers.append(notes.entry(i).kept.upper);
    return uppers;
}

TEST(RecordSnapshotTest, KeepsWhatItMadeOfARecordWhileTheRecordStaysTheSame)
{
    Notes notes;
    notes.replace({{"a", "one"}, {"b", "two"}, {"c", "three"}});
    Prepared::made = 0;

    // What the snapshot reports as changed: "+" for a record that arrived, "-" for one that left
    // (a changed record is both).
    struct Case {
        const char *name;
        std::vector<Note> delivered;
        int made;
        QStringList uppers;
        QStringList changes;
    };
    // The cases build on each other and their order matters. In the third, "a" is unchanged from
    // the second while "c" has a new text and "d" is new, so 2 values are made. In the last, "a"
    // is made again because the emptied list had dropped it.
    const std::vector<Case> cases{
        {"same records", {{"a", "one"}, {"b", "two"}, {"c", "three"}}, 0, {"ONE", "TWO", "THREE"}, {}},
        {"moved and one gone", {{"c", "three"}, {"a", "one"}}, 0, {"THREE", "ONE"}, {"-b:two"}},
        {"one edited, one new", {{"c", "drei"}, {"a", "one"}, {"d", "four"}}, 2, {"DREI", "ONE", "FOUR"}, {"+c:drei", "+d:four", "-c:three"}},
        // "a" is taken by id before its place comes up for "d".
        {"one taken by id before its place", {{"a", "one"}, {"d", "four"}}, 0, {"ONE", "FOUR"}, {"-c:drei"}},
        {"emptied", {}, 0, {}, {"-a:one", "-d:four"}},
        {"everything new", {{"a", "one"}}, 1, {"ONE"}, {"+a:one"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Prepared::made = 0;
        QStringList changes;
        // A changed record comes as two separate calls: the expected order has all arrivals first,
        // then those that left, as in "+c:drei", "+d:four", "-c:three".
        notes.replace(c.delivered, [&changes](const Note *left, const Note *arrived) {
            if (arrived)
                changes.append(QStringLiteral("+%1:%2").arg(arrived->noteId, arrived->text));
            if (left)
                changes.append(QStringLiteral("-%1:%2").arg(left->noteId, left->text));
        });
        EXPECT_EQ(Prepared::made, c.made);
        EXPECT_EQ(uppersOf(notes), c.uppers);
        EXPECT_EQ(changes, c.changes);
        ASSERT_EQ(notes.size(), c.delivered.size());
        // Entries point into the one list the snapshot holds.
        for (std::size_t i = 0; i < notes.size(); ++i)
            EXPECT_EQ(notes.entry(i).record.get(), &notes.records()[i]);
    }
}

TEST(RecordSnapshotTest, FiltersAndSortsByIndexAndFindsById)
{
    Notes notes;
    notes.replace({{"a", "pear"}, {"b", "apple"}, {"c", "plum"}, {"d", "apricot"}});
    std::vector<std::size_t> shown = notes.indicesWhere([](const Notes::Entry &entry) { return entry.record->text.startsWith(u'p'); });
    EXPECT_EQ(shown, (std::vector<std::size_t>{0, 2}));
    shown = notes.indicesWhere([](const Notes::Entry &) { return true; });
    // Sorted by text length: pear 4, plum 4, apple 5, apricot 7. Equal lengths keep their earlier
    // order, so 0 stays before 2. The key is returned by reference, which avoids copying the text
    // for each comparison.
    notes.stableSortByKey(
        shown, [](const Notes::Entry &entry) -> const QString & { return entry.record->text; },
        [](const QString &a, const QString &b) { return a.size() < b.size(); });
    EXPECT_EQ(shown, (std::vector<std::size_t>{0, 2, 1, 3}));
    // Records come back in the order of the indices given, not in list order.
    EXPECT_EQ(notes.recordsAt({3, 1}), (std::vector<Note>{{"d", "apricot"}, {"b", "apple"}}));
    ASSERT_NE(notes.find(QStringLiteral("c")), nullptr);
    EXPECT_EQ(notes.find(QStringLiteral("c"))->text, QStringLiteral("plum"));
    EXPECT_EQ(notes.find(QStringLiteral("x")), nullptr);
}

} // namespace
} // namespace quorvalin
