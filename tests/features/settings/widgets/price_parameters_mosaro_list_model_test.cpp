#include "features/settings/widgets/price_parameters_mosaro_list_model.h"

#include <QSignalSpy>
#include <QStringList>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

QVariantList priceListEntries(const QStringList &keys, double value = 1)
{
    QVariantList entries;
    for (const QString &key : keys)
        entries.append(QVariantMap{{QStringLiteral("key"), key}, {QStringLiteral("name"), key},
                                   {QStringLiteral("value"), value}, {QStringLiteral("currencyCode"), QStringLiteral("TL")}});
    return entries;
}

QStringList priceListKeys(const PriceParametersMosaroListModel &model)
{
    QStringList keys;
    for (const PriceParametersMosaroListModel::Row &row : model.rows())
        keys.append(row.key);
    return keys;
}

// A rebuilt list keeps the rows of the keys it still holds: no row is removed and made again, so
// the row items (with their texts) stay.
TEST(PriceParametersMosaroListModelTest, RowsAreKeptByKey)
{
    PriceParametersMosaroListModel model;
    model.setParameters(priceListEntries({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    model.setParameters(priceListEntries({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, 2));
    EXPECT_EQ(removed.size() + inserted.size() + reset.size(), 0);
    EXPECT_EQ(model.data(model.index(1), PriceParametersMosaroListModel::ValueRole).toDouble(), 2);

    model.setParameters(priceListEntries({QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("d")}));
    EXPECT_EQ(priceListKeys(model), (QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("d")}));
    EXPECT_EQ(removed.size(), 1);
    EXPECT_EQ(inserted.size(), 1);

    model.setParameters({});
    EXPECT_EQ(model.count(), 0);
}

} // namespace
} // namespace quorvalin
