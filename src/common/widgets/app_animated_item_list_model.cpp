/*
 * Moves the shown rows towards the latest list by comparing record ids, and tells the view about
 * it in the smallest steps that fit. setItems only stores the list and queues a sync; syncItems
 * then picks between replacing contents, removing and inserting runs of rows, a staggered fill of
 * an empty view, and a full reset. m_shown, m_shownIds and m_shownIdCounts describe the same rows
 * and must change together. A generation number ties the delayed steps of a fill to the sync that
 * started it, so steps of an older fill do nothing.
 */
#include "common/widgets/app_animated_item_list_model.h"

#include <QJSEngine>
#include <QObject>
#include <QtQml>

#include <algorithm>
#include <utility>

namespace quorvalin {

std::chrono::milliseconds AppAnimatedItemListModel::staggerDelay(int index)
{
    // Row 3 starts after 135 ms; row 20 is clamped to 12 and starts after 540 ms; a negative index
    // gives 0.
    return kStaggerStep * std::clamp(index, 0, kStaggerCap);
}

AppAnimatedItemListModel::AppAnimatedItemListModel(QObject *parent) : QAbstractListModel(parent) {}

void AppAnimatedItemListModel::setItems(const QVariantList &items)
{
    m_items = items;
    Q_EMIT itemsChanged();
    scheduleSync();
}

void AppAnimatedItemListModel::setIdOf(const QJSValue &idOf)
{
    m_scriptIdOf = idOf;
    // idOfItem asks the C++ function first, so one left in place would hide the new script
    // function. Rows already shown keep their old ids until the next sync or reset.
    m_idFunction = {};
    Q_EMIT idOfChanged();
}

void AppAnimatedItemListModel::setIdFunction(IdFunction idOf)
{
    m_idFunction = std::move(idOf);
    m_scriptIdOf = QJSValue();
}

QVariantList AppAnimatedItemListModel::shownItems() const
{
    return m_shown;
}

int AppAnimatedItemListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant AppAnimatedItemListModel::data(const QModelIndex &index, int role) const
{
    if (role != ItemRole || !index.isValid() || index.row() >= m_shown.size())
        return {};
    return m_shown.at(index.row());
}

QHash<int, QByteArray> AppAnimatedItemListModel::roleNames() const
{
    return {{ItemRole, QByteArrayLiteral("record")}};
}

namespace {
// Records that share their data are the same record; only the others are compared by content.
bool sameListRecord(const QVariant &a, const QVariant &b)
{
    // Both types are checked before the casts, since constData() points to a QVariantMap only when
    // the variant holds one.
    if (a.metaType() == b.metaType() && a.metaType().id() == QMetaType::QVariantMap
        && static_cast<const QVariantMap *>(a.constData())->isSharedWith(*static_cast<const QVariantMap *>(b.constData())))
        return true;
    return a == b;
}
} // namespace

// Sources are tried in order: C++ function, script function, the map's "id" entry, the object's
// "id" property, the value's own text. Ids should be unique within a list, as syncItems matches
// rows by them.
QString AppAnimatedItemListModel::idOfItem(const QVariant &item) const
{
    if (m_idFunction)
        return m_idFunction(item);
    if (m_scriptIdOf.isCallable()) {
        QJSEngine *engine = qjsEngine(this);
        // Without an engine the record cannot be turned into a script value, so the built-in
        // lookup below decides.
        if (engine) {
            QJSValue idOf = m_scriptIdOf;
            return idOf.call({engine->toScriptValue(item)}).toString();
        }
    }
    if (item.metaType().id() == QMetaType::QVariantMap) {
        // Read in place: a sync asks every record for its id.
        const auto &record = *static_cast<const QVariantMap *>(item.constData());
        const auto id = record.constFind(QStringLiteral("id"));
        if (id == record.cend())
            return {};
        if (id->metaType().id() == QMetaType::QString)
            return *static_cast<const QString *>(id->constData());
        return id->toString();
    }
    if (QObject *object = item.value<QObject *>())
        return object->property("id").toString();
    return item.toString();
}

QStringList AppAnimatedItemListModel::idsOf(const QVariantList &items) const
{
    QStringList ids;
    ids.reserve(items.size());
    for (const QVariant &item : items)
        ids.append(idOfItem(item));
    return ids;
}

void AppAnimatedItemListModel::scheduleSync()
{
    if (m_syncTimer.isActive())
        return;
    // Several updates within one frame lead to one sync, with the latest records.
    m_syncTimer = Clock::instance().singleShot(std::chrono::milliseconds(0), [this] { syncItems(m_items); });
}

// Neighbouring changes are reported as one range: if rows 2, 3 and 5 of 6 differ, the view gets
// 2..3 and 5..5. newItems must hold at least count records.
void AppAnimatedItemListModel::replaceChangedRows(const QVariantList &newItems, qsizetype count)
{
    qsizetype runStart = -1;
    const auto flush = [&](qsizetype end) {
        if (runStart >= 0)
            Q_EMIT dataChanged(index(int(runStart)), index(int(end - 1)), {ItemRole});
        runStart = -1;
    };
    for (qsizetype i = 0; i < count; ++i) {
        if (!sameListRecord(m_shown.at(i), newItems.at(i))) {
            m_shown[i] = newItems.at(i);
            if (runStart < 0)
                runStart = i;
        } else {
            flush(i);
        }
    }
    // Reports a run that reaches the last compared row.
    flush(count);
}

// Both ends are inclusive. The counts are lowered while m_shownIds still holds the leaving ids.
void AppAnimatedItemListModel::removeRowRange(qsizetype first, qsizetype last)
{
    beginRemoveRows({}, int(first), int(last));
    for (qsizetype i = first; i <= last; ++i) {
        const auto count = m_shownIdCounts.find(m_shownIds.at(i));
        // An id with no rows left must go from the hash, because syncItems asks contains(), not
        // the number, whether a record stayed.
        if (--count.value() == 0)
            m_shownIdCounts.erase(count);
    }
    m_shown.remove(first, last - first + 1);
    m_shownIds.remove(first, last - first + 1);
    endRemoveRows();
}

void AppAnimatedItemListModel::insertRowRange(qsizetype at, const QVariantList &items, const QStringList &ids,
                                               bool countIds)
{
    // An empty range must not reach beginInsertRows, whose last row would lie before its first.
    // populateRows relies on this when it flushes an empty batch.
    if (items.isEmpty())
        return;
    beginInsertRows({}, int(at), int(at + items.size() - 1));
    for (qsizetype k = 0; k < items.size(); ++k) {
        m_shown.insert(at + k, items.at(k));
        m_shownIds.insert(at + k, ids.at(k));
        if (countIds)
            ++m_shownIdCounts[ids.at(k)];
    }
    endInsertRows();
}

void AppAnimatedItemListModel::syncItems(const QVariantList &newItems)
{
    const QStringList ids = idsOf(newItems);
    if (m_pendingFillIds && *m_pendingFillIds == ids) {
        // The running fill leads there; the rows it has shown take the newer records.
        replaceChangedRows(newItems, m_shown.size());
        return;
    }
    // From here on, populateRows calls carrying an older generation return at once.
    const int generation = m_generation;
    m_generation = generation + 1;
    m_pendingFillIds.reset();
    m_fillTimers.clear();

    // Same ids in the same order: only contents can differ, so no rows move.
    if (m_shownIds == ids) {
        replaceChangedRows(newItems, m_shown.size());
        return;
    }
    QHash<QString, qsizetype> newIndex;
    newIndex.reserve(ids.size());
    for (qsizetype j = 0; j < ids.size(); ++j)
        newIndex.insert(ids.at(j), j);
    // With unique ids this means the same records in another order, such as a, b, c becoming c, a,
    // b.
    if (ids.size() == m_shownIds.size()
        && std::all_of(m_shownIds.cbegin(), m_shownIds.cend(), [&](const QString &id) { return newIndex.contains(id); })) {
        remountWithItems(newItems);
        return;
    }

    // Vanished records leave, last first, a run of neighbours at a time.
    for (qsizetype i = m_shownIds.size() - 1; i >= 0; --i) {
        if (newIndex.contains(m_shownIds.at(i)))
            continue;
        // Going from a, b, c, d, e to a, e, the run grows from row 3 down to row 1 and leaves as
        // 1..3. Working from the end keeps the lower row numbers valid.
        const qsizetype last = i;
        while (i > 0 && !newIndex.contains(m_shownIds.at(i - 1)))
            --i;
        removeRowRange(i, last);
    }

    qsizetype runStart = -1;
    // Runs one step past the last row so that a run ending there is reported too. Records are
    // matched by id, not by row, because the new rows are not in yet.
    for (qsizetype i = 0; i <= m_shown.size(); ++i) {
        const bool changed = i < m_shown.size() && !sameListRecord(m_shown.at(i), newItems.at(newIndex.value(m_shownIds.at(i))));
        if (changed) {
            m_shown[i] = newItems.at(newIndex.value(m_shownIds.at(i)));
            if (runStart < 0)
                runStart = i;
        } else if (runStart >= 0) {
            Q_EMIT dataChanged(index(int(runStart)), index(int(i - 1)), {ItemRole});
            runStart = -1;
        }
    }

    // Also reached when none of the old records stayed: they have just been removed, and the new
    // list fills in as if from empty.
    if (m_shown.isEmpty() && !newItems.isEmpty()) {
        scheduleStaggeredPopulate(generation + 1, ids);
        return;
    }

    // The shown rows are now those that stay.
    const QHash<QString, int> &stayed = m_shownIdCounts;
    QStringList added;
    // Rows before j already carry the new ids. From a, c to a, b, c, d: a matches, b goes in at 1,
    // c now matches at 2, and d goes in at 3.
    qsizetype j = 0;
    while (j < ids.size()) {
        if (j < m_shownIds.size() && m_shownIds.at(j) == ids.at(j)) {
            ++j;
            continue;
        }
        if (stayed.contains(ids.at(j))) {
            // A record that stays has moved: no row animation tells that.
            remountWithItems(newItems);
            return;
        }
        qsizetype end = j + 1;
        while (end < ids.size() && !stayed.contains(ids.at(end)))
            ++end;
        // Counted once the new rows are all in: until then the counts tell which records stayed.
        insertRowRange(j, newItems.mid(j, end - j), ids.mid(j, end - j), false);
        for (qsizetype k = j; k < end; ++k)
            added.append(ids.at(k));
        j = end;
    }
    for (const QString &id : std::as_const(added))
        ++m_shownIdCounts[id];
}

// For 20 records, rows 0 to 11 get a timer each, from 0 to 495 ms, and one timer at 540 ms brings
// rows 12 to 19.
void AppAnimatedItemListModel::scheduleStaggeredPopulate(int generation, const QStringList &targetIds)
{
    m_pendingFillIds = targetIds;
    const qsizetype count = targetIds.size();
    // Rows from the cap on start together, so they share one timer and arrive in index order.
    for (qsizetype i = 0; i < count && i <= kStaggerCap; ++i) {
        const qsizetype last = i < kStaggerCap ? i : count - 1;
        m_fillTimers.push_back(Clock::instance().singleShot(staggerDelay(int(i)), [this, generation, i, last, targetIds] {
            populateRows(generation, i, last, targetIds);
        }));
    }
}

void AppAnimatedItemListModel::populateRows(int generation, qsizetype first, qsizetype last,
                                            const QStringList &targetIds)
{
    // The fill was replaced by a later sync, or has already ended through a reset.
    if (generation != m_generation || !m_pendingFillIds)
        return;
    QVariantList batch;
    QStringList batchIds;
    const qsizetype batchStart = m_shown.size();
    const auto flush = [&] {
        insertRowRange(batchStart, batch, batchIds);
        batch.clear();
        batchIds.clear();
    };
    for (qsizetype i = first; i <= last; ++i) {
        // A fill only appends, so row i must land exactly at the end of the shown rows. If it
        // would not, the whole current list is shown at once.
        if (batchStart + batch.size() != i) {
            flush();
            remountWithItems(m_items);
            return;
        }
        // The current record of that id: content that changed during the fill is shown.
        if (i < m_items.size() && idOfItem(m_items.at(i)) == targetIds.at(i)) {
            batch.append(m_items.at(i));
            batchIds.append(targetIds.at(i));
            continue;
        }
        // The list has changed under the fill, for example when setItems has run and its sync is
        // still queued. The rows gathered so far go in first, so the sync compares against them.
        flush();
        m_pendingFillIds.reset();
        syncItems(m_items);
        return;
    }
    flush();
    // The last row is in, so a later list is compared with the shown rows instead of with the
    // fill's target.
    if (last == targetIds.size() - 1)
        m_pendingFillIds.reset();
}

// Ends a running fill as well: its remaining timers find no pending ids and return. Rows, ids and
// counts are rebuilt inside one reset, so the view never reads them half changed.
void AppAnimatedItemListModel::remountWithItems(const QVariantList &items)
{
    m_pendingFillIds.reset();
    beginResetModel();
    m_shown = items;
    m_shownIds = idsOf(items);
    m_shownIdCounts.clear();
    m_shownIdCounts.reserve(m_shownIds.size());
    for (const QString &id : std::as_const(m_shownIds))
        ++m_shownIdCounts[id];
    endResetModel();
}

} // namespace quorvalin
