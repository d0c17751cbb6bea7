#include "features/settings/widgets/price_parameters_mosaro_list_model.h"

#include <QSet>
#include <QVariantMap>

namespace quorvalin {

namespace {

PriceParametersMosaroListModel::Row priceListRowOf(const QVariant &entry)
{
    const QVariantMap map = entry.toMap();
    PriceParametersMosaroListModel::Row row;
    row.key = map.value(QStringLiteral("key")).toString();
    row.name = map.value(QStringLiteral("name")).toString();
    row.value = map.value(QStringLiteral("value")).toDouble();
    row.currencyCode = map.value(QStringLiteral("currencyCode")).toString();
    return row;
}

} // namespace

int PriceParametersMosaroListModel::indexOfKey(const QString &key, int from) const
{
    for (int i = from; i < int(m_rows.size()); ++i) {
        if (m_rows[size_t(i)].key == key)
            return i;
    }
    return -1;
}

void PriceParametersMosaroListModel::setParameters(const QVariantList &parameters)
{
    std::vector<Row> target;
    QSet<QString> seen;
    for (const QVariant &entry : parameters) {
        Row row = priceListRowOf(entry);
        // One row per key: the first entry of a key wins.
        if (row.key.isEmpty() || seen.contains(row.key))
            continue;
        seen.insert(row.key);
        target.push_back(std::move(row));
    }
    m_parameters = parameters;

    // Rows of keys that are gone go first, then each target row is moved or inserted in place.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        if (!seen.contains(m_rows[size_t(i)].key)) {
            beginRemoveRows({}, i, i);
            m_rows.erase(m_rows.begin() + i);
            endRemoveRows();
        }
    }
    for (int i = 0; i < int(target.size()); ++i) {
        const Row &wanted = target[size_t(i)];
        const int at = indexOfKey(wanted.key, i);
        if (at < 0) {
            beginInsertRows({}, i, i);
            m_rows.insert(m_rows.begin() + i, wanted);
            endInsertRows();
            continue;
        }
        if (at != i) {
            beginMoveRows({}, at, at, {}, i);
            Row moved = m_rows[size_t(at)];
            m_rows.erase(m_rows.begin() + at);
            m_rows.insert(m_rows.begin() + i, std::move(moved));
            endMoveRows();
        }
        Row &row = m_rows[size_t(i)];
        if (row.name != wanted.name || row.value != wanted.value || row.currencyCode != wanted.currencyCode) {
            row = wanted;
            Q_EMIT dataChanged(index(i), index(i));
        }
    }
    Q_EMIT parametersChanged();
}

int PriceParametersMosaroListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PriceParametersMosaroListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const Row &row = m_rows[size_t(index.row())];
    switch (role) {
    case KeyRole:
        return row.key;
    case NameRole:
        return row.name;
    case ValueRole:
        return row.value;
    case CurrencyCodeRole:
        return row.currencyCode;
    default:
        return {};
    }
}

QHash<int, QByteArray> PriceParametersMosaroListModel::roleNames() const
{
    return {{KeyRole, "key"}, {NameRole, "name"}, {ValueRole, "value"}, {CurrencyCodeRole, "currencyCode"}};
}

} // namespace quorvalin
