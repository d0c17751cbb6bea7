/*
 * Exposes one section's lines as a flat list model whose rows are identified by their position in
 * the bill. New rows are merged into the present ones in steps: obsolete rows are removed, the
 * rest is walked alongside the new list to update or insert, and any surplus is cut off. Views
 * thus receive small changes instead of a model reset.
 */
#include "features/calculator/pages/bom_and_cost/bom_line_rows_model.h"

#include <QSet>

#include <cstddef>

namespace quorvalin {

BomLineRowsModel::BomLineRowsModel(BomDisplaySection section, QObject *parent)
    : QAbstractListModel(parent), m_section(section)
{
}

int BomLineRowsModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a row of this list, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant BomLineRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const Row &row = m_rows[static_cast<size_t>(index.row())];
    switch (role) {
    case NameRole:
        return row.texts.name;
    case ThicknessTextRole:
        return row.texts.thicknessText;
    case QuantityTextRole:
        return row.texts.quantityText;
    case TotalTextRole:
        return row.texts.totalText;
    case UnitPriceTextRole:
        return row.texts.unitPriceText;
    case PositionRole:
        return row.position;
    case WeightTextRole:
        return row.texts.weightText;
    default:
        return {};
    }
}

QHash<int, QByteArray> BomLineRowsModel::roleNames() const
{
    return {{NameRole, "name"},
            {ThicknessTextRole, "thicknessText"},
            {QuantityTextRole, "quantityText"},
            {TotalTextRole, "totalText"},
            {UnitPriceTextRole, "unitPriceText"},
            {PositionRole, "position"},
            {WeightTextRole, "weightText"}};
}

// Going from positions 0, 2, 5 to 2, 3, 5 removes 0, keeps 2, inserts 3 at index 1 and keeps 5.
// Positions should be unique and in the same relative order as before, or rows are inserted again
// instead of matched.
void BomLineRowsModel::setRows(std::vector<Row> rows)
{
    const int before = count();
    QSet<int> wanted;
    for (const Row &row : rows)
        wanted.insert(row.position);

    // Rows that go, from the end so that indices stay valid.
    for (int i = count() - 1; i >= 0; --i) {
        if (wanted.contains(m_rows[static_cast<size_t>(i)].position))
            continue;
        beginRemoveRows(QModelIndex(), i, i);
        m_rows.erase(m_rows.begin() + i);
        endRemoveRows();
    }
    // What stays is now in the order of the new rows: walk both, inserting what is new.
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        Row &next = rows[static_cast<size_t>(i)];
        if (i < count() && m_rows[static_cast<size_t>(i)].position == next.position) {
            // An unchanged row emits nothing, so its delegate is not updated needlessly.
            if (!(m_rows[static_cast<size_t>(i)] == next)) {
                m_rows[static_cast<size_t>(i)] = std::move(next);
                Q_EMIT dataChanged(index(i), index(i));
            }
            continue;
        }
        // Qt requires the begin call before the vector changes and the end call after it, with the
        // indices that the change really affects.
        beginInsertRows(QModelIndex(), i, i);
        m_rows.insert(m_rows.begin() + i, std::move(next));
        endInsertRows();
    }
    // Only rows given out of order leave old copies behind.
    if (count() > static_cast<int>(rows.size())) {
        beginRemoveRows(QModelIndex(), static_cast<int>(rows.size()), count() - 1);
        m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(rows.size()), m_rows.end());
        endRemoveRows();
    }
    // Compared once after all steps, so replacing one row by another does not announce a new
    // count.
    if (count() != before)
        Q_EMIT countChanged();
}

} // namespace quorvalin
