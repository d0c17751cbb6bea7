/*
 * Checks how a second setRows call is merged into the rows already shown: by single inserts and
 * removals, with dataChanged for a kept row whose texts differ, and without a model reset. The
 * helpers build rows from bare positions and read the positions back through the model's own
 * roles, so a case can be written as two lists of numbers. Signal spies are attached between the
 * two setRows calls and therefore count the merge alone. The last test reads texts by role name,
 * as a QML delegate would.
 */
#include "features/calculator/pages/bom_and_cost/bom_line_rows_model.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

using namespace quorvalin;

namespace {

// Everything but the total follows from the position, so two rows built for the same position are
// equal and setting them again gives the model nothing to report. A different total is how a test
// changes a kept row.
BomLineRowsModel::Row rowsModelRow(int position, const char *total = "1,00 TL")
{
    BomLineRowsModel::Row row;
    row.position = position;
    row.texts.name = QStringLiteral("Line %1").arg(position);
    row.texts.quantityText = QStringLiteral("1 Pcs");
    row.texts.totalText = QString::fromLatin1(total);
    return row;
}

std::vector<int> bomRowPositionsOf(const BomLineRowsModel &model)
{
    std::vector<int> positions;
    for (int i = 0; i < model.rowCount(); ++i)
        positions.push_back(model.data(model.index(i), BomLineRowsModel::PositionRole).toInt());
    return positions;
}

std::vector<BomLineRowsModel::Row> bomRowsAt(const std::vector<int> &positions)
{
    std::vector<BomLineRowsModel::Row> rows;
    for (int position : positions)
        rows.push_back(rowsModelRow(position));
    return rows;
}

} // namespace

TEST(BomLineRowsModelTest, MergesNewRowsInPlace)
{
    const struct {
        const char *name;
        std::vector<int> before;
        std::vector<int> after;
        // The two numbers count signals, not ranges: six adjacent new rows must arrive as six
        // rowsInserted signals. In "some go, some come", 0 and 4 leave while 1 and 3 arrive around
        // the kept 2, which gives two of either kind.
        int inserted;
        int removed;
    } cases[] = {
        {"zero lines shown", {0, 1}, {0, 1, 2, 3, 4, 5, 6, 7}, 6, 0},
        {"zero lines hidden", {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1}, 0, 6},
        {"gaps filled", {1, 4, 6}, {0, 1, 2, 4, 5, 6, 7}, 4, 0},
        {"some go, some come", {0, 2, 4}, {1, 2, 3}, 2, 2},
        {"all go", {8, 9}, {}, 0, 2},
        {"unchanged", {3, 5}, {3, 5}, 0, 0},
    };
    for (const auto &c : cases) {
        BomLineRowsModel model(BomDisplaySection::Modules);
        model.setRows(bomRowsAt(c.before));
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy count(&model, &BomLineRowsModel::countChanged);
        model.setRows(bomRowsAt(c.after));
        EXPECT_EQ(bomRowPositionsOf(model), c.after) << c.name;
        EXPECT_EQ(inserted.count(), c.inserted) << c.name;
        EXPECT_EQ(removed.count(), c.removed) << c.name;
        EXPECT_EQ(reset.count(), 0) << c.name;
        EXPECT_EQ(changed.count(), 0) << c.name;
        // countChanged is tied to the size, not to the moves. Going from {0, 2, 4} to {1, 2, 3}
        // emits four row signals, yet the size stays 3 and no countChanged may follow.
        EXPECT_EQ(count.count(), c.before.size() == c.after.size() ? 0 : 1) << c.name;
    }
}

TEST(BomLineRowsModelTest, ChangedTextsOfAKeptRowAreOneDataChange)
{
    BomLineRowsModel model(BomDisplaySection::Steel);
    model.setRows({rowsModelRow(8), rowsModelRow(9)});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.setRows({rowsModelRow(8), rowsModelRow(9, "2,00 TL")});
    ASSERT_EQ(changed.count(), 1);
    // The first argument of dataChanged is the top-left index. Row 1 is the index in the list; the
    // position stored there is 9.
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 1);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(model.data(model.index(1), BomLineRowsModel::TotalTextRole).toString(), "2,00 TL");
}

TEST(BomLineRowsModelTest, RowsOutOfOrderStillEndAsGiven)
{
    BomLineRowsModel model(BomDisplaySection::Consumables);
    model.setRows(bomRowsAt({1, 2, 3}));
    // Reversed positions cannot be merged by walking both lists in step. This pins the final order
    // and size and leaves open which signals lead there.
    model.setRows(bomRowsAt({3, 2, 1}));
    EXPECT_EQ(bomRowPositionsOf(model), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(model.count(), 3);
}

TEST(BomLineRowsModelTest, ExposesTheRowsByRoleName)
{
    BomLineRowsModel model(BomDisplaySection::LaborAndShipping);
    EXPECT_EQ(model.titleKey(), "bom_section_labor_shipping");
    EXPECT_EQ(model.section(), 3);
    BomLineRowsModel::Row labor;
    labor.position = 29;
    // Five texts are given and the sixth, the weight, stays empty, as labor has none.
    labor.texts = {"Production Labor", "", "16 Pcs", "8.000,00 TL", "Unit 500,00 TL"};
    model.setRows({labor});
    // Roles are looked up by their names because QML binds to names; a renamed role fails here
    // even if its number stays the same.
    const QHash<int, QByteArray> roles = model.roleNames();
    const QModelIndex first = model.index(0);
    EXPECT_EQ(model.data(first, roles.key("name")).toString(), "Production Labor");
    EXPECT_EQ(model.data(first, roles.key("quantityText")).toString(), "16 Pcs");
    EXPECT_EQ(model.data(first, roles.key("unitPriceText")).toString(), "Unit 500,00 TL");
    EXPECT_EQ(model.data(first, roles.key("weightText")).toString(), "");
    BomLineRowsModel::Row baseSheet;
    baseSheet.position = 8;
    baseSheet.texts = {"Base Sheet", "2,0 mm", "2 Pcs", "4.800,00 TL", "Unit 48,00 TL/kg", "100 kg"};
    model.setRows({baseSheet, labor});
    // A new index is made here because the base sheet now sits in row 0 and labor has moved to row
    // 1.
    EXPECT_EQ(model.data(model.index(0), roles.key("weightText")).toString(), "100 kg");
    // Two rows are stored, so index 2 is one past the end and must give an invalid QVariant.
    EXPECT_FALSE(model.data(model.index(2), roles.key("name")).isValid());
}
