#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace quorvalin {

// The rows of a list the user reorders by dragging (payment types, production stages). Each row
// has an id of its own, since labels may repeat, so that a dragged row stays itself while it
// moves. A move is reported as the old index and the new index counted after the row has been
// taken out; a drop in place reports nothing.
class ReorderableRowModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a page state")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { RowIdRole = Qt::UserRole + 1, TitleRole, DetailRole };

    explicit ReorderableRowModel(QObject *parent = nullptr);

    // The rows anew (new ids) unless they read as they are; details may be shorter than titles.
    void setRows(const QStringList &titles, const QStringList &details = {});
    // Moves the row at from to the place newIndex, counted after its removal. False, and nothing
    // reported, for a drop in place or an index outside the list.
    Q_INVOKABLE bool moveRow(int from, int newIndex);

    int count() const { return int(m_rows.size()); }
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    Q_INVOKABLE int rowIdAt(int row) const;
    Q_INVOKABLE QString titleAt(int row) const;

Q_SIGNALS:
    void countChanged();
    void rowMoved(int oldIndex, int newIndex);

private:
    struct Row {
        int id = 0;
        QString title = {};
        QString detail = {};
    };

    std::vector<Row> m_rows;
    int m_nextId = 1;
};

} // namespace quorvalin
