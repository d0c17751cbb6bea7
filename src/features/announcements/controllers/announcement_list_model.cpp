/*
 * Turns the latest snapshot of announcements and the user's read marks into rows for QML.
 * Snapshots enter through applyRecords() or applyFailure(), and read marks enter separately
 * through applyReadIds(), in either order, since data() combines the two when a row is read. Both
 * snapshot paths end in markLoaded(), which announces the first arrival once; clear() rearms that
 * for the next query.
 */
#include "features/announcements/controllers/announcement_list_model.h"

#include "features/announcements/utils/announcement_display_formatter.h"

namespace quorvalin {

AnnouncementListModel::AnnouncementListModel(bool marksUnread, QObject *parent)
    : QAbstractListModel(parent), m_marksUnread(marksUnread)
{
}

int AnnouncementListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_records.size());
}

QVariant AnnouncementListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= int(m_records.size()))
        return {};
    const CompanyAnnouncement &record = m_records[std::size_t(index.row())];
    switch (role) {
    case AnnouncementIdRole:
        return record.id();
    case TitleRole:
        return record.title();
    case PreviewRole:
        return AnnouncementDisplayFormatter::bodyPreview(record.body());
    case SenderNameRole:
        return record.sentByDisplayName();
    case DateTextRole:
        return AnnouncementDisplayFormatter::dateText(record.sentAt() ? record.sentAt() : record.createdAt(), m_languageCode);
    case SentDateTextRole:
        return AnnouncementDisplayFormatter::dateText(record.sentAt(), m_languageCode);
    case TargetingSummaryRole:
        return AnnouncementDisplayFormatter::targetingSummaryLabel(record.resolvedRecipientCount(), record.targeting());
    case StatusRole:
        return int(record.status());
    case StatusLabelKeyRole:
        return AnnouncementDisplayFormatter::statusLabelKey(record.status());
    case IsUnreadRole:
        // Computed on each read, so a changed set of marks needs a dataChanged signal but no
        // change to the records.
        return m_marksUnread && !m_readIds.contains(record.id());
    case IsFirstRole:
        return index.row() == 0;
    case IsLastRole:
        return index.row() == int(m_records.size()) - 1;
    default:
        return {};
    }
}

QHash<int, QByteArray> AnnouncementListModel::roleNames() const
{
    return {
        {AnnouncementIdRole, "announcementId"},
        {TitleRole, "title"},
        {PreviewRole, "preview"},
        {SenderNameRole, "senderName"},
        {DateTextRole, "dateText"},
        {SentDateTextRole, "sentDateText"},
        {TargetingSummaryRole, "targetingSummary"},
        {StatusRole, "status"},
        {StatusLabelKeyRole, "statusLabelKey"},
        {IsUnreadRole, "isUnread"},
        {IsFirstRole, "isFirst"},
        {IsLastRole, "isLast"},
    };
}

void AnnouncementListModel::setLanguageCode(const QString &code)
{
    if (m_languageCode == code)
        return;
    m_languageCode = code;
    Q_EMIT languageCodeChanged();
    // No role list means that all roles are read again, which covers the dates as well as the
    // interface texts. An empty list has no last row to name, hence the test.
    if (!m_records.empty())
        Q_EMIT dataChanged(index(0), index(int(m_records.size()) - 1));
}

QVariant AnnouncementListModel::announcementAt(int row) const
{
    if (row < 0 || row >= int(m_records.size()))
        return {};
    return QVariant::fromValue(m_records[std::size_t(row)]);
}

QString AnnouncementListModel::announcementIdAt(int row) const
{
    if (row < 0 || row >= int(m_records.size()))
        return {};
    return m_records[std::size_t(row)].id();
}

// Compares ids row by row to choose between an update in place and a reset. From [a, b] to [a, b]
// with a new title in b, row 1 alone is signalled; from [a, b] to [c, a, b], or to [b, a], the
// whole model is reset. Rows keep their positions in the first case, so the first and last roles
// stay right.
void AnnouncementListModel::applyRecords(const std::vector<CompanyAnnouncement> &records)
{
    const int oldCount = int(m_records.size());
    const int newCount = int(records.size());
    bool sameIds = oldCount == newCount;
    for (int row = 0; sameIds && row < newCount; ++row)
        sameIds = m_records[std::size_t(row)].id() == records[std::size_t(row)].id();
    if (sameIds) {
        // The same rows in the same order: only changed rows are told.
        for (int row = 0; row < newCount; ++row) {
            if (m_records[std::size_t(row)] == records[std::size_t(row)])
                continue;
            m_records[std::size_t(row)] = records[std::size_t(row)];
            Q_EMIT dataChanged(index(row), index(row));
        }
    } else {
        beginResetModel();
        m_records = records;
        endResetModel();
        // Also emitted when a reset leaves the count as it was, for example after a reordering.
        Q_EMIT countChanged();
    }
    if (m_hasError) {
        m_hasError = false;
        Q_EMIT hasErrorChanged();
    }
    // Comes last, so whoever waits for the first data finds the rows and the error flag already
    // settled. An empty first list gets here too and counts as loaded.
    markLoaded();
}

void AnnouncementListModel::applyReadIds(const QSet<QString> &readIds)
{
    // The marks are kept even while there are no rows; records that arrive later are checked
    // against them.
    if (m_readIds != readIds) {
        m_readIds = readIds;
        if (!m_records.empty())
            Q_EMIT dataChanged(index(0), index(int(m_records.size()) - 1), {IsUnreadRole});
    }
    // Kept apart from the comparison above, because a first set that is empty equals the initial
    // one and must still end the wait for it.
    if (!m_hasReadIds) {
        m_hasReadIds = true;
        Q_EMIT firstReadIdsArrived();
    }
}

void AnnouncementListModel::applyFailure()
{
    // A failed list shows its empty state.
    if (!m_records.empty()) {
        beginResetModel();
        m_records.clear();
        endResetModel();
        Q_EMIT countChanged();
    }
    if (!m_hasError) {
        m_hasError = true;
        Q_EMIT hasErrorChanged();
    }
    markLoaded();
}

void AnnouncementListModel::clear()
{
    if (!m_records.empty()) {
        beginResetModel();
        m_records.clear();
        endResetModel();
        Q_EMIT countChanged();
    }
    // No row signal is needed for the marks, since the rows that used them have just been removed.
    m_readIds.clear();
    m_hasReadIds = false;
    if (m_hasLoaded) {
        m_hasLoaded = false;
        Q_EMIT hasLoadedChanged();
    }
    if (m_hasError) {
        m_hasError = false;
        Q_EMIT hasErrorChanged();
    }
}

// Acts on the first list or failure after construction or clear(); later ones return at once.
void AnnouncementListModel::markLoaded()
{
    if (m_hasLoaded)
        return;
    m_hasLoaded = true;
    Q_EMIT hasLoadedChanged();
    Q_EMIT firstDataArrived();
}

} // namespace quorvalin
