#include "features/settings/widgets/reorderable_row_model.h"

namespace quorvalin {

ReorderableRowModel::ReorderableRowModel(QObject *parent) : QAbstractListModel(parent) {}

void ReorderableRowModel::setRows(const QStringList &titles, const QStringList &details)
{
    const auto detailAt = [&details](qsizetype i) { return i < details.size() ? details.at(i) : QString(); };
    bool same = qsizetype(m_rows.size()) == titles.size();
    for (qsizetype i = 0; same && i < titles.size(); ++i)
        same = m_rows[size_t(i)].title == titles.at(i) && m_rows[size_t(i)].detail == detailAt(i);
    if (same)
        return;
    const int before = count();
    beginResetModel();
    m_rows.clear();
    for (qsizetype i = 0; i < titles.size(); ++i)
        m_rows.push_back({m_nextId++, titles.at(i), detailAt(i)});
    endResetModel();
    if (count() != before)
        Q_EMIT countChanged();
}

bool ReorderableRowModel::moveRow(int from, int newIndex)
{
    if (from < 0 || from >= count() || newIndex < 0 || newIndex >= count() || from == newIndex)
        return false;
    // The model counts the destination before the row is taken out.
    const int destination = newIndex > from ? newIndex + 1 : newIndex;
    beginMoveRows({}, from, from, {}, destination);
    const Row moved = m_rows[size_t(from)];
    m_rows.erase(m_rows.begin() + from);
    m_rows.insert(m_rows.begin() + newIndex, moved);
    endMoveRows();
    Q_EMIT rowMoved(from, newIndex);
    return true;
}

int ReorderableRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant ReorderableRowModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const Row &row = m_rows[size_t(index.row())];
    switch (role) {
    case RowIdRole:
        return row.id;
    case TitleRole:
        return row.title;
    case DetailRole:
        return row.detail;
    default:
        return {};
    }
}

QHash<int, QByteArray> ReorderableRowModel::roleNames() const
{
    return {{RowIdRole, "rowId"}, {TitleRole, "title"}, {DetailRole, "detail"}};
}

int ReorderableRowModel::rowIdAt(int row) const
{
    return row >= 0 && row < count() ? m_rows[size_t(row)].id : 0;
}

QString ReorderableRowModel::titleAt(int row) const
{
    return row >= 0 && row < count() ? m_rows[size_t(row)].title : QString();
}

} // namespace quorvalin
