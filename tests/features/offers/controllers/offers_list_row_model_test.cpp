/*
 * Checks that a row model turns a new list of rows into the smallest fitting set of view signals.
 * Each test fills an OffersListRowModel through setRows, then puts signal spies on it where
 * signals matter, and reads the result back through the roles. RowBook hands out the same record
 * for the same id across calls, so an unchanged offer compares equal between two setRows calls.
 * The spies are attached after the first fill, because that fill would otherwise be counted too.
 */
#include "features/offers/controllers/offers_list_row_model.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace quorvalin {
namespace {

using Row = OffersListRowModel::Row;

std::shared_ptr<const Offer> rowOffer(const QString &id, const QString &customer = QStringLiteral("Akar Su"))
{
    Offer::Fields fields;
    fields.id = id;
    fields.customerTitle = customer;
    return std::make_shared<const Offer>(std::move(fields));
}

// Rows of the given ids, one shared record per id, so that equal ids are equal rows.
struct RowBook {
    // The returned rows carry nothing but the record; a test that needs a selection sets it on the
    // result, and a later call returns rows without it.
    std::vector<Row> rowsOf(const QStringList &ids)
    {
        std::vector<Row> rows;
        for (const QString &id : ids) {
            if (!records.contains(id))
                records.insert(id, rowOffer(id));
            Row row;
            row.offer = records.value(id);
            rows.push_back(row);
        }
        return rows;
    }
    QHash<QString, std::shared_ptr<const Offer>> records;
};

QStringList shownOfferIds(const OffersListRowModel &model)
{
    QStringList ids;
    for (int i = 0; i < model.rowCount(); ++i)
        ids.append(model.data(model.index(i), OffersListRowModel::OfferIdRole).toString());
    return ids;
}

TEST(OffersListRowModel, AppliesNewRowsInPlaceAndResetsOnlyForANewOrder)
{
    struct Case {
        const char *name;
        QStringList before;
        QStringList after;
        int inserts;
        int removals;
        bool reset;
    };
    // Inserts and removals count signals, not rows: neighbouring rows travel in one signal.
    // Narrowing a b c d e to b e removes the runs "a" and "c d", so 2. Widening b e to a b c d e f
    // inserts "a", "c d" and "f", so 3. A moved row fits neither kind, which is why a new order
    // expects a reset and no other signal.
    const std::vector<Case> cases{
        {"one new offer", {"a", "b", "c"}, {"a", "n", "b", "c"}, 1, 0, false},
        {"one gone", {"a", "b", "c"}, {"a", "c"}, 0, 1, false},
        {"a search narrows", {"a", "b", "c", "d", "e"}, {"b", "e"}, 0, 2, false},
        {"a search widens", {"b", "e"}, {"a", "b", "c", "d", "e", "f"}, 3, 0, false},
        {"swap and add", {"a", "b", "c"}, {"x", "a", "c", "y"}, 2, 1, false},
        {"a new order", {"a", "b", "c"}, {"c", "a", "b"}, 0, 0, true},
        {"emptied", {"a", "b"}, {}, 0, 1, false},
        {"filled", {}, {"a", "b"}, 1, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RowBook book;
        OffersListRowModel model;
        model.setRows(book.rowsOf(c.before));
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.setRows(book.rowsOf(c.after));
        EXPECT_EQ(shownOfferIds(model), c.after);
        EXPECT_EQ(inserted.count(), c.inserts);
        EXPECT_EQ(removed.count(), c.removals);
        EXPECT_EQ(reset.count(), c.reset ? 1 : 0);
        EXPECT_EQ(model.count(), c.after.size());
    }
}

TEST(OffersListRowModel, ReplacesOnlyTheRowsThatChanged)
{
    RowBook book;
    OffersListRowModel model;
    model.setRows(book.rowsOf({"a", "b", "c"}));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    std::vector<Row> rows = book.rowsOf({"a", "b", "c"});
    rows[1].isSelected = true;
    model.setRows(rows);
    ASSERT_EQ(changed.count(), 1);
    // The two arguments are the first and last index of the changed range; both being row 1 means
    // that neighbours were not reported along with it.
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 1);
    EXPECT_EQ(changed.at(0).at(1).toModelIndex().row(), 1);
    EXPECT_TRUE(model.data(model.index(1), OffersListRowModel::IsSelectedRole).toBool());

    // An edited record is another record: its row is replaced, the others stay.
    rows = book.rowsOf({"a", "b", "c"});
    // The selection is set again because rowsOf gave fresh rows; without it row 1 would differ
    // from what the model holds and add a second change.
    rows[1].isSelected = true;
    rows[2].offer = rowOffer(QStringLiteral("c"), QStringLiteral("Yeni Ünvan"));
    model.setRows(rows);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1).at(0).toModelIndex().row(), 2);
    EXPECT_EQ(model.data(model.index(2), OffersListRowModel::CustomerTitleRole).toString(), QStringLiteral("Yeni Ünvan"));
}

TEST(OffersListRowModel, ScatteredChangesStartAfresh)
{
    RowBook book;
    QStringList all;
    QStringList everyOther;
    // Dropping the odd numbers keeps the order but leaves 200 separate runs of one row. The reset
    // thus comes from the number of runs, and putting the odd rows back gives the same count in
    // the other direction.
    for (int i = 0; i < 400; ++i) {
        all.append(QString::number(i));
        if (i % 2 == 0)
            everyOther.append(QString::number(i));
    }
    OffersListRowModel model;
    model.setRows(book.rowsOf(all));
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setRows(book.rowsOf(everyOther));
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(shownOfferIds(model), everyOther);
    model.setRows(book.rowsOf(all));
    EXPECT_EQ(reset.count(), 2);
    EXPECT_EQ(shownOfferIds(model), all);
}

TEST(OffersListRowModel, ShowsThePriceOfTheOffersVatCase)
{
    Offer::Fields fields;
    fields.id = QStringLiteral("a");
    fields.priceExclVat = 1000;
    fields.priceInclVat = 1200;
    Row row;
    row.offer = std::make_shared<const Offer>(fields);
    // The first offer was built from a copy of the fields, so changing them here leaves it alone.
    // Both offers keep 1000 and 1200; the VAT-free one shows 1000.
    fields.id = QStringLiteral("b");
    fields.isVatFree = true;
    Row vatFree;
    vatFree.offer = std::make_shared<const Offer>(fields);
    OffersListRowModel model;
    model.setNumberLanguage(QStringLiteral("tr"));
    model.setRows({row, vatFree});
    EXPECT_EQ(model.data(model.index(0), OffersListRowModel::PriceTextRole).toString(), QStringLiteral("1.200,00"));
    EXPECT_EQ(model.data(model.index(1), OffersListRowModel::PriceTextRole).toString(), QStringLiteral("1.000,00"));
    // No badge was set on this row, and the role reports that as -1.
    EXPECT_EQ(model.data(model.index(0), OffersListRowModel::BadgeRole).toInt(), -1);
}

} // namespace
} // namespace quorvalin
