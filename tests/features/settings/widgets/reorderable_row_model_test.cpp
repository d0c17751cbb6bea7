#include "features/settings/widgets/reorderable_row_model.h"

#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

QStringList reorderTitles(const ReorderableRowModel &model)
{
    QStringList titles;
    for (int i = 0; i < model.count(); ++i)
        titles.append(model.titleAt(i));
    return titles;
}

} // namespace

TEST(ReorderableRowModelTest, reportsMovesCountedAfterRemoval)
{
    struct Case {
        const char *name;
        QStringList rows;
        int from;
        int to;
        bool moved;
        QStringList after;
        // What the view's model signal carries: the destination counted before removal.
        int destinationChild;
    };
    const Case cases[] = {
        {"first to last", {"a", "b", "c"}, 0, 2, true, {"b", "c", "a"}, 3},
        {"last to first", {"a", "b", "c"}, 2, 0, true, {"c", "a", "b"}, 0},
        {"one down", {"a", "b", "c"}, 0, 1, true, {"b", "a", "c"}, 2},
        {"middle up", {"a", "b", "c", "d"}, 2, 1, true, {"a", "c", "b", "d"}, 1},
        {"drop in place", {"a", "b", "c"}, 1, 1, false, {"a", "b", "c"}, -1},
        {"outside the list", {"a", "b"}, 0, 2, false, {"a", "b"}, -1},
        {"from outside", {"a", "b"}, -1, 0, false, {"a", "b"}, -1},
        {"last of eight to the top", {"1", "2", "3", "4", "5", "6", "7", "8"}, 7, 0, true,
         {"8", "1", "2", "3", "4", "5", "6", "7"}, 0},
    };
    for (const Case &c : cases) {
        ReorderableRowModel model;
        model.setRows(c.rows);
        QSignalSpy reported(&model, &ReorderableRowModel::rowMoved);
        QSignalSpy viewMoves(&model, &QAbstractItemModel::rowsMoved);
        EXPECT_EQ(model.moveRow(c.from, c.to), c.moved) << c.name;
        EXPECT_EQ(reorderTitles(model), c.after) << c.name;
        if (!c.moved) {
            EXPECT_EQ(reported.count(), 0) << c.name;
            EXPECT_EQ(viewMoves.count(), 0) << c.name;
            continue;
        }
        ASSERT_EQ(reported.count(), 1) << c.name;
        EXPECT_EQ(reported.at(0).at(0).toInt(), c.from) << c.name;
        EXPECT_EQ(reported.at(0).at(1).toInt(), c.to) << c.name;
        ASSERT_EQ(viewMoves.count(), 1) << c.name;
        EXPECT_EQ(viewMoves.at(0).at(4).toInt(), c.destinationChild) << c.name;
    }
}

TEST(ReorderableRowModelTest, repeatedLabelsKeepTheirOwnIds)
{
    ReorderableRowModel model;
    model.setRows({QStringLiteral("Cash"), QStringLiteral("Cash"), QStringLiteral("Card")}, {QStringLiteral("0%"), QStringLiteral("+5%")});
    const int first = model.rowIdAt(0);
    const int second = model.rowIdAt(1);
    EXPECT_NE(first, second);
    ASSERT_TRUE(model.moveRow(0, 2));
    EXPECT_EQ(model.rowIdAt(2), first);
    EXPECT_EQ(model.rowIdAt(0), second);
    EXPECT_EQ(model.data(model.index(0), ReorderableRowModel::DetailRole).toString(), QStringLiteral("+5%"));
    EXPECT_EQ(model.data(model.index(2), ReorderableRowModel::DetailRole).toString(), QStringLiteral("0%"));
    EXPECT_EQ(model.data(model.index(1), ReorderableRowModel::DetailRole).toString(), QString());
}

TEST(ReorderableRowModelTest, setRowsKeepsRowsThatReadTheSame)
{
    ReorderableRowModel model;
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy counts(&model, &ReorderableRowModel::countChanged);
    model.setRows({QStringLiteral("a"), QStringLiteral("b")});
    const int id = model.rowIdAt(0);
    model.setRows({QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.rowIdAt(0), id);
    model.setRows({QStringLiteral("a"), QStringLiteral("c")});
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(counts.count(), 1);
    model.setRows({});
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(counts.count(), 2);
}
