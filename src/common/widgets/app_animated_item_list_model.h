#pragma once

#include "platform/clock/clock.h"

#include <QAbstractListModel>
#include <QHash>
#include <QJSValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace quorvalin {

// The rows of AppAnimatedItemList. It is given the whole current list of records and moves the
// rows it shows towards it by record identity, once per frame at most: new records are inserted
// at their place (the view fades and slides them in), vanished ones removed (faded out),
// changed ones replaced in place, and a new order of the same records resets the model (no
// animation). Filling an empty list inserts the rows one after another, 45 ms apart.
class AppAnimatedItemListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList items READ items WRITE setItems NOTIFY itemsChanged)
    // The identity of a record (a function of the record giving a text); without one, the
    // record's "id" field.
    Q_PROPERTY(QJSValue idOf READ idOf WRITE setIdOf NOTIFY idOfChanged)

public:
    enum Role { ItemRole = Qt::UserRole + 1 };
    using IdFunction = std::function<QString(const QVariant &)>;

    static constexpr std::chrono::milliseconds kStaggerStep{45};
    static constexpr int kStaggerCap = 12;
    static constexpr std::chrono::milliseconds kRowAnimation{280};

    // When row i of a first fill starts: 45 ms per row, rows from 12 on together at 540 ms.
    static std::chrono::milliseconds staggerDelay(int index);

    explicit AppAnimatedItemListModel(QObject *parent = nullptr);

    QVariantList items() const { return m_items; }
    // Schedules a sync with these records after the current frame.
    void setItems(const QVariantList &items);
    QJSValue idOf() const { return m_scriptIdOf; }
    void setIdOf(const QJSValue &idOf);
    // The identity function for C++ owners; replaces a script one.
    void setIdFunction(IdFunction idOf);

    // What the view shows now, row by row.
    QVariantList shownItems() const;
    int generation() const { return m_generation; }
    bool fillPending() const { return m_pendingFillIds.has_value(); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void itemsChanged();
    void idOfChanged();

private:
    QString idOfItem(const QVariant &item) const;
    QStringList idsOf(const QVariantList &items) const;

    void scheduleSync();
    void syncItems(const QVariantList &newItems);
    // Replaces the shown rows whose record differs from the new one at the same place, for the
    // first rows only (count).
    void replaceChangedRows(const QVariantList &newItems, qsizetype count);
    void removeRowRange(qsizetype first, qsizetype last);
    // countIds false leaves m_shownIdCounts to the caller.
    void insertRowRange(qsizetype at, const QVariantList &items, const QStringList &ids, bool countIds = true);
    void scheduleStaggeredPopulate(int generation, const QStringList &targetIds);
    // The rows first..last of a fill whose delay has ended.
    void populateRows(int generation, qsizetype first, qsizetype last, const QStringList &targetIds);
    void remountWithItems(const QVariantList &items);

    QVariantList m_items;
    QJSValue m_scriptIdOf;
    IdFunction m_idFunction;

    QVariantList m_shown;
    QStringList m_shownIds;
    // How many shown rows carry each id, kept across syncs so a sync need not hash the shown ids.
    QHash<QString, int> m_shownIdCounts;
    TimerHandle m_syncTimer;
    int m_generation = 0;
    std::optional<QStringList> m_pendingFillIds;
    std::vector<TimerHandle> m_fillTimers;
};

} // namespace quorvalin
