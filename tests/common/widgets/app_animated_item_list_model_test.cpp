/*
 * Drives a list model that turns whole record lists into row signals, and checks which signals
 * come and at which virtual millisecond. setItems changes no rows by itself: the sync runs when
 * the clock next advances, even by 0 ms, so a test has to advance before it reads the rows. A
 * first or wholly new list fills in with staggered insertions, while other differences are applied
 * at once. The fixture writes each signal into a text log, which the tests compare with the
 * expected one.
 */
#include "common/widgets/app_animated_item_list_model.h"

#include "support/virtual_time_test.h"

#include <QStringList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>

using namespace quorvalin;
using namespace std::chrono_literals;

namespace {

// Without a title the id is used, so records built twice from the same id compare equal and a sync
// finds no content change.
QVariant listRecord(const QString &id, const QString &title = {})
{
    return QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("title"), title.isEmpty() ? id : title}};
}

QVariantList listRecords(const QStringList &ids)
{
    QVariantList records;
    for (const QString &id : ids)
        records.append(listRecord(id));
    return records;
}

QStringList numberedIds(int count)
{
    QStringList ids;
    for (int i = 0; i < count; ++i)
        ids.append(QStringLiteral("r%1").arg(i));
    return ids;
}

// Records what the view is told, with the virtual time: "insert 0-2 @45", "remove 1-1 @0",
// "change 3-3 @0", "reset @0".
class AnimatedListModelTest : public test::VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        makeModel();
    }
    // Starts with an empty log, a new time zero and a model without rows. The table test calls it
    // for each case, so no case inherits rows from the one before; the previous model is destroyed
    // along with its connections.
    void makeModel()
    {
        events.clear();
        start = clock->nowMicrosecondsSinceEpoch();
        model = std::make_unique<AppAnimatedItemListModel>();
        // Captures only this, so the copies kept by the connections stay valid after makeModel
        // returns.
        const auto range = [this](const char *what, int first, int last) {
            events.append(QStringLiteral("%1 %2-%3 @%4").arg(QLatin1String(what)).arg(first).arg(last).arg(elapsedMs()));
        };
        // The model is sender and context at once, so the connection ends with it and a replaced
        // model can no longer write to the log.
        QObject::connect(model.get(), &QAbstractItemModel::rowsInserted, model.get(),
                         [range](const QModelIndex &, int first, int last) { range("insert", first, last); });
        QObject::connect(model.get(), &QAbstractItemModel::rowsRemoved, model.get(),
                         [range](const QModelIndex &, int first, int last) { range("remove", first, last); });
        QObject::connect(model.get(), &QAbstractItemModel::dataChanged, model.get(),
                         [range](const QModelIndex &from, const QModelIndex &to) { range("change", from.row(), to.row()); });
        QObject::connect(model.get(), &QAbstractItemModel::modelReset, model.get(),
                         [this] { events.append(QStringLiteral("reset @%1").arg(elapsedMs())); });
    }
    // Shows the records after a finished first fill and forgets its events.
    void showFilled(const QVariantList &records)
    {
        model->setItems(records);
        // Long enough for a list of any length, since the last group of a fill enters at 540 ms.
        clock->advance(1s);
        ASSERT_EQ(shownIds(), idsOfRecords(records));
        events.clear();
        start = clock->nowMicrosecondsSinceEpoch(); // event times count from here

    }
    void syncTo(const QVariantList &records)
    {
        model->setItems(records);
        // Runs the sync that is already due without moving the time, so its events still read @0
        // when the time zero was just set.
        clock->advance(0ms);
    }
    static QStringList idsOfRecords(const QVariantList &records)
    {
        QStringList ids;
        for (const QVariant &record : records)
            ids.append(record.toMap().value(QStringLiteral("id")).toString());
        return ids;
    }
    QStringList shownIds() const { return idsOfRecords(model->shownItems()); }

    std::unique_ptr<AppAnimatedItemListModel> model;
    QStringList events;
};

} // namespace

TEST(AppAnimatedItemListRulesTest, staggerDelayIs45MsPerRowUpToRow12)
{
    struct Case {
        int index;
        qint64 ms;
    };
    // 45 ms per index up to 12 * 45 = 540. From there the delay is flat, so row 5000 is due
    // together with row 12 and a long list doesn't take minutes to appear.
    const Case cases[] = {{0, 0}, {1, 45}, {11, 495}, {12, 540}, {19, 540}, {5000, 540}};
    for (const Case &c : cases)
        EXPECT_EQ(AppAnimatedItemListModel::staggerDelay(c.index).count(), c.ms) << c.index;
}

TEST_F(AnimatedListModelTest, aFirstFillBringsTheRowsInOneAfterAnother)
{
    model->setItems(listRecords(numberedIds(20)));
    EXPECT_EQ(model->rowCount(), 0); // nothing before the frame ends
    clock->advance(1s);
    QStringList expected;
    for (int row = 0; row < 12; ++row)
        expected.append(QStringLiteral("insert %1-%1 @%2").arg(row).arg(row * 45));
    expected.append(QStringLiteral("insert 12-19 @540")); // the rest together, in order
    EXPECT_EQ(events, expected);
    EXPECT_EQ(shownIds(), numberedIds(20));
    EXPECT_FALSE(model->fillPending());
    // The role hands out the whole record, not a single field of it.
    EXPECT_EQ(model->data(model->index(3), AppAnimatedItemListModel::ItemRole), listRecord(QStringLiteral("r3")));
}

TEST_F(AnimatedListModelTest, laterListsAnimateOnlyWhatChanged)
{
    struct Case {
        const char *name;
        QStringList before;
        QVariantList after;
        QStringList expected;
    };
    const QStringList abc{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    // Same ids, one new title: b keeps its identity and differs only in content, which must give a
    // change and no removal with insertion.
    QVariantList changedB = listRecords(abc);
    changedB[1] = listRecord(QStringLiteral("b"), QStringLiteral("renamed"));
    // Row numbers are those at the moment of the signal. From a, b, c the removal of b leaves a,
    // c; x and y enter at 1-2, giving a, x, y, c, and z then enters at 4. A record that changes
    // its place among the kept ones leads to a reset, and new records are inserted before it.
    const Case cases[] = {
        {"content change in place", abc, changedB, {QStringLiteral("change 1-1 @0")}},
        {"removal of the second", abc, listRecords({QStringLiteral("a"), QStringLiteral("c")}),
         {QStringLiteral("remove 1-1 @0")}},
        {"addition at the top", abc, listRecords({QStringLiteral("n"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}),
         {QStringLiteral("insert 0-0 @0")}},
        {"re-sort", abc, listRecords({QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")}), {QStringLiteral("reset @0")}},
        {"moved record among new ones", abc,
         listRecords({QStringLiteral("x"), QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")}),
         {QStringLiteral("insert 0-0 @0"), QStringLiteral("reset @0")}},
        {"removals and insertions together", abc,
         listRecords({QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("c"), QStringLiteral("z")}),
         {QStringLiteral("remove 1-1 @0"), QStringLiteral("insert 1-2 @0"), QStringLiteral("insert 4-4 @0")}},
        {"empty list", abc, {}, {QStringLiteral("remove 0-2 @0")}},
        {"same records again", abc, listRecords(abc), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeModel();
        showFilled(listRecords(c.before));
        syncTo(c.after);
        clock->advance(1s); // no fill follows
        EXPECT_EQ(events, c.expected);
        // Compares whole records, because the ids alone would not show whether the renamed b has
        // arrived.
        EXPECT_EQ(model->shownItems(), c.after);
    }
}

// Each step syncs from where the one before left the rows: what a sync knows about the shown
// records must follow removals, insertions and resets, or a returning record reads as moved.
TEST_F(AnimatedListModelTest, successiveSyncsTellReturningRecordsFromMovedOnes)
{
    struct Step {
        QStringList ids;
        QStringList expected;
    };
    const QString a = QStringLiteral("a"), b = QStringLiteral("b"), c = QStringLiteral("c"), x = QStringLiteral("x");
    // The fifth step goes from x, a, c, b to a, c and removes from the bottom up: taking out row 3
    // first leaves the number of row 0 as it was. The last step inserts from the top down, so b's
    // row 2 already counts the x placed at row 0.
    const Step steps[] = {
        {{a, c}, {QStringLiteral("remove 1-1 @0")}},
        {{b, a, c}, {QStringLiteral("insert 0-0 @0")}},   // b is back: new again
        {{a, c, b}, {QStringLiteral("reset @0")}},        // b moved
        {{x, a, c, b}, {QStringLiteral("insert 0-0 @0")}}, // after the reset
        {{a, c}, {QStringLiteral("remove 3-3 @0"), QStringLiteral("remove 0-0 @0")}},
        {{x, a, b, c}, {QStringLiteral("insert 0-0 @0"), QStringLiteral("insert 2-2 @0")}},
    };
    showFilled(listRecords({a, b, c}));
    for (const Step &step : steps) {
        SCOPED_TRACE(step.ids.join(QLatin1Char(',')).toStdString());
        // The log and the time zero restart while the model goes on, so each step lists only its
        // own signals.
        events.clear();
        start = clock->nowMicrosecondsSinceEpoch();
        syncTo(listRecords(step.ids));
        EXPECT_EQ(events, step.expected);
        EXPECT_EQ(shownIds(), step.ids);
    }
}

TEST_F(AnimatedListModelTest, aWhollyNewSetLeavesAnimatedAndFillsInStaggered)
{
    showFilled(listRecords({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    syncTo(listRecords({QStringLiteral("x"), QStringLiteral("y")}));
    clock->advance(1s);
    // No old record remains, so the new ones count as a fresh fill: the old rows leave in one
    // removal, then x and y enter 45 ms apart. Had one record stayed, the new rows would all come
    // at @0.
    EXPECT_EQ(events, (QStringList{QStringLiteral("remove 0-2 @0"), QStringLiteral("insert 0-0 @0"),
                                   QStringLiteral("insert 1-1 @45")}));
}

TEST_F(AnimatedListModelTest, updatesWithinOneFrameSyncOnceWithTheLatestRecords)
{
    showFilled(listRecords({QStringLiteral("a"), QStringLiteral("b")}));
    const int generation = model->generation();
    model->setItems(listRecords({QStringLiteral("a")}));
    model->setItems(listRecords({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    clock->advance(0ms);
    // Syncing the first list as well would log a removal of b. The single insertion of c shows
    // that only the latest list is compared with the rows.
    EXPECT_EQ(events, QStringList{QStringLiteral("insert 2-2 @0")});
    // The generation counts syncs, so two calls within one frame raise it by one.
    EXPECT_EQ(model->generation(), generation + 1);
}

TEST_F(AnimatedListModelTest, aNewListDuringTheFillCancelsItsRest)
{
    model->setItems(listRecords(numberedIds(20)));
    clock->advance(100ms); // rows 0, 1 and 2 are in
    QStringList without1 = numberedIds(20);
    without1.removeAt(1);
    model->setItems(listRecords(without1));
    clock->advance(2s);
    // mid(3) skips the three insertions logged before the new list. r1 leaves row 1, so r0 and r2
    // remain, and the other 17 of the 19 records enter together as rows 2-18, no longer staggered.
    EXPECT_EQ(events.mid(3), (QStringList{QStringLiteral("remove 1-1 @100"), QStringLiteral("insert 2-18 @100")}));
    EXPECT_EQ(shownIds(), without1);
}

TEST_F(AnimatedListModelTest, theSameListDuringTheFillLetsItRun)
{
    model->setItems(listRecords(numberedIds(5)));
    clock->advance(50ms);
    // Equal records neither stop nor restart the fill: rows 2, 3 and 4 still enter at 90, 135 and
    // 180 ms, counted from the first call.
    model->setItems(listRecords(numberedIds(5)));
    clock->advance(1s);
    QStringList expected;
    for (int row = 0; row < 5; ++row)
        expected.append(QStringLiteral("insert %1-%1 @%2").arg(row).arg(row * 45));
    EXPECT_EQ(events, expected);
}

TEST_F(AnimatedListModelTest, contentChangedDuringTheFillIsShown)
{
    model->setItems(listRecords(numberedIds(4)));
    clock->advance(50ms); // rows 0 and 1 are in
    QVariantList renamed = listRecords(numberedIds(4));
    renamed[0] = listRecord(QStringLiteral("r0"), QStringLiteral("first, renamed"));
    renamed[3] = listRecord(QStringLiteral("r3"), QStringLiteral("last, renamed"));
    model->setItems(renamed);
    clock->advance(1s);
    // r0 is already shown, so its new title needs a change signal. r3 has not entered yet and
    // simply arrives at its old time with the new title.
    EXPECT_EQ(events, (QStringList{QStringLiteral("insert 0-0 @0"), QStringLiteral("insert 1-1 @45"),
                                   QStringLiteral("change 0-0 @50"), QStringLiteral("insert 2-2 @90"),
                                   QStringLiteral("insert 3-3 @135")}));
    EXPECT_EQ(model->shownItems(), renamed);
}

TEST_F(AnimatedListModelTest, aReSortDuringTheFillShowsTheWholeListAtOnce)
{
    model->setItems(listRecords(numberedIds(6)));
    clock->advance(50ms); // r0 and r1 are in
    QStringList reversed = numberedIds(6);
    std::reverse(reversed.begin(), reversed.end());
    model->setItems(listRecords(reversed));
    clock->advance(1s);
    // r5, r4, r3 and r2 enter above the two shown rows, giving r5, r4, r3, r2, r0, r1. The last
    // two are still in the wrong order, and the reset puts that right.
    EXPECT_EQ(events.mid(2), (QStringList{QStringLiteral("insert 0-3 @50"), QStringLiteral("reset @50")}));
    EXPECT_EQ(shownIds(), reversed);
}

TEST_F(AnimatedListModelTest, aCppIdFunctionDecidesIdentity)
{
    // Both records carry the same id, so only the key tells them apart. Dropping k1 must then read
    // as the removal of row 0, with k2 kept.
    model->setIdFunction([](const QVariant &record) { return record.toMap().value(QStringLiteral("key")).toString(); });
    const auto keyed = [](const QString &key, const QString &id) {
        return QVariant(QVariantMap{{QStringLiteral("key"), key}, {QStringLiteral("id"), id}});
    };
    model->setItems({keyed(QStringLiteral("k1"), QStringLiteral("same")), keyed(QStringLiteral("k2"), QStringLiteral("same"))});
    clock->advance(1s);
    events.clear();
    syncTo({keyed(QStringLiteral("k2"), QStringLiteral("same"))});
    // Reads @1000 because the time zero was not moved after the one-second fill.
    EXPECT_EQ(events, QStringList{QStringLiteral("remove 0-0 @1000")});
}

TEST_F(AnimatedListModelTest, aModelDestroyedDuringTheFillLeavesNoTimers)
{
    model->setItems(listRecords(numberedIds(30)));
    clock->advance(100ms);
    model.reset();
    // At 100 ms most of the 30 rows are still waiting, so the fill has work pending when the model
    // goes. The advance after this would fire a leftover timer into the destroyed model.
    EXPECT_EQ(clock->pendingTimerCount(), 0);
    clock->advance(1s);
}
