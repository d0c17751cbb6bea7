#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <iterator>
#include <vector>

namespace quorvalin {

// What every list of record rows shares: the count for QML, the number language of its texts,
// and the moves that take the shown rows to a new set.
class RecordRowModelBase : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    int count() const { return int(rowTotal()); }
    const QString &numberLanguage() const { return m_numberLanguage; }
    // The number language of the rows' numbers and dates; a change refreshes every row's texts.
    void setNumberLanguage(const QString &numberLanguage);
    // The interface language changed: every row's texts again.
    void refreshTexts();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;

Q_SIGNALS:
    void countChanged();

protected:
    using QAbstractListModel::QAbstractListModel;

    virtual std::size_t rowTotal() const = 0;
    void emitChanged(int first, int last);

    // More separate runs of removed or inserted rows than this and the model starts afresh: one
    // reset costs less than thousands of scattered moves.
    static constexpr qsizetype kMaxEditRuns = 64;

private:
    QString m_numberLanguage = QStringLiteral("en");
};

// The rows of a record list, each told apart by its record's id (`Row::id()`). A new set of rows
// is applied in place: rows that went are removed, new ones inserted at their place, changed ones
// replaced; only a new order of the same records (or too scattered a change) resets the model.
template <typename Row>
class RecordRowModel : public RecordRowModelBase {
public:
    using RecordRowModelBase::RecordRowModelBase;

    const std::vector<Row> &rows() const { return m_rows; }
    // Moves the shown rows to these, in place where it can.
    void setRows(std::vector<Row> rows);
    // The row of a record id, or -1.
    int indexOfId(const QString &id) const
    {
        for (std::size_t i = 0; i < m_rows.size(); ++i) {
            if (m_rows[i].id() == id)
                return int(i);
        }
        return -1;
    }

protected:
    std::size_t rowTotal() const override { return m_rows.size(); }
    // The row at a valid index, or none.
    const Row *rowAt(const QModelIndex &index) const
    {
        if (!index.isValid() || index.row() < 0 || std::size_t(index.row()) >= m_rows.size())
            return nullptr;
        return &m_rows[std::size_t(index.row())];
    }

private:
    bool sameIds(const std::vector<Row> &rows) const;
    void updateInPlace(std::vector<Row> rows);
    void replaceAll(std::vector<Row> rows);
    void removeMissing(const QHash<QString, int> &newIds);
    bool keptInSameOrder(const std::vector<Row> &rows) const;
    void insertAndUpdate(std::vector<Row> rows);

    std::vector<Row> m_rows;
};

template <typename Row>
void RecordRowModel<Row>::setRows(std::vector<Row> rows)
{
    if (m_rows.empty() && rows.empty())
        return;
    if (m_rows.empty()) {
        beginInsertRows(QModelIndex(), 0, int(rows.size()) - 1);
        m_rows = std::move(rows);
        endInsertRows();
        Q_EMIT countChanged();
        return;
    }
    if (rows.empty()) {
        beginRemoveRows(QModelIndex(), 0, int(m_rows.size()) - 1);
        m_rows.clear();
        endRemoveRows();
        Q_EMIT countChanged();
        return;
    }
    if (sameIds(rows)) {
        updateInPlace(std::move(rows));
        return;
    }
    QHash<QString, int> newIds;
    newIds.reserve(qsizetype(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The same record twice cannot be told apart by id: show the rows as they are.
        if (newIds.contains(rows[i].id())) {
            replaceAll(std::move(rows));
            return;
        }
        newIds.insert(rows[i].id(), int(i));
    }
    qsizetype removalRuns = 0;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (!newIds.contains(m_rows[i].id()) && (i == 0 || newIds.contains(m_rows[i - 1].id())))
            ++removalRuns;
    }
    if (removalRuns > kMaxEditRuns) {
        replaceAll(std::move(rows));
        return;
    }
    removeMissing(newIds);
    if (!keptInSameOrder(rows)) {
        replaceAll(std::move(rows));
        return;
    }
    insertAndUpdate(std::move(rows));
}

template <typename Row>
bool RecordRowModel<Row>::sameIds(const std::vector<Row> &rows) const
{
    if (rows.size() != m_rows.size())
        return false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (m_rows[i].id() != rows[i].id())
            return false;
    }
    return true;
}

template <typename Row>
void RecordRowModel<Row>::updateInPlace(std::vector<Row> rows)
{
    int firstChanged = -1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool changed = !(m_rows[i] == rows[i]);
        if (changed) {
            m_rows[i] = std::move(rows[i]);
            if (firstChanged < 0)
                firstChanged = int(i);
        } else if (firstChanged >= 0) {
            emitChanged(firstChanged, int(i) - 1);
            firstChanged = -1;
        }
    }
    if (firstChanged >= 0)
        emitChanged(firstChanged, int(rows.size()) - 1);
}

template <typename Row>
void RecordRowModel<Row>::replaceAll(std::vector<Row> rows)
{
    const bool countChanges = rows.size() != m_rows.size();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}

template <typename Row>
void RecordRowModel<Row>::removeMissing(const QHash<QString, int> &newIds)
{
    bool removed = false;
    int last = int(m_rows.size()) - 1;
    while (last >= 0) {
        if (newIds.contains(m_rows[std::size_t(last)].id())) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && !newIds.contains(m_rows[std::size_t(first - 1)].id()))
            --first;
        beginRemoveRows(QModelIndex(), first, last);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
        endRemoveRows();
        removed = true;
        last = first - 1;
    }
    if (removed)
        Q_EMIT countChanged();
}

template <typename Row>
bool RecordRowModel<Row>::keptInSameOrder(const std::vector<Row> &rows) const
{
    std::size_t next = 0;
    for (const Row &kept : m_rows) {
        while (next < rows.size() && rows[next].id() != kept.id())
            ++next;
        if (next == rows.size())
            return false;
        ++next;
    }
    return true;
}

template <typename Row>
void RecordRowModel<Row>::insertAndUpdate(std::vector<Row> rows)
{
    // The kept rows are in the new order: what lies between two of them is inserted as one run.
    qsizetype insertionRuns = 0;
    {
        std::size_t kept = 0;
        bool inRun = false;
        for (const Row &row : rows) {
            const bool isKept = kept < m_rows.size() && m_rows[kept].id() == row.id();
            if (isKept)
                ++kept;
            if (!isKept && !inRun)
                ++insertionRuns;
            inRun = !isKept;
        }
    }
    if (insertionRuns > kMaxEditRuns) {
        replaceAll(std::move(rows));
        return;
    }
    bool inserted = false;
    std::size_t i = 0;
    while (i < rows.size()) {
        if (i < m_rows.size() && m_rows[i].id() == rows[i].id()) {
            if (!(m_rows[i] == rows[i])) {
                m_rows[i] = std::move(rows[i]);
                emitChanged(int(i), int(i));
            }
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < rows.size() && (i >= m_rows.size() || rows[end].id() != m_rows[i].id()))
            ++end;
        beginInsertRows(QModelIndex(), int(i), int(end) - 1);
        m_rows.insert(m_rows.begin() + qsizetype(i), std::make_move_iterator(rows.begin() + qsizetype(i)),
                      std::make_move_iterator(rows.begin() + qsizetype(end)));
        endInsertRows();
        inserted = true;
        i = end;
    }
    if (inserted)
        Q_EMIT countChanged();
}

} // namespace quorvalin
