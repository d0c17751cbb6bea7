#include "features/offers/controllers/offers_list_row_model.h"

#include "core/utils/locale_number_helper.h"
#include "features/offers/utils/list_material_type_label.h"
#include "features/offers/utils/offer_discount_display.h"
#include "features/offers/utils/offer_margin_display.h"

#include <iterator>

namespace quorvalin {

namespace {

// More separate runs of removed or inserted rows than this and the model starts afresh: one
// reset costs less than thousands of scattered moves.
constexpr qsizetype kOffersRowMaxEditRuns = 64;

const QString &offersRowOfferId(const OffersListRowModel::Row &row)
{
    return row.offer->id();
}

bool sameOffersRowIds(const std::vector<OffersListRowModel::Row> &a, const std::vector<OffersListRowModel::Row> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (offersRowOfferId(a[i]) != offersRowOfferId(b[i]))
            return false;
    }
    return true;
}

} // namespace

OffersListRowModel::OffersListRowModel(QObject *parent) : QAbstractListModel(parent) {}

void OffersListRowModel::setRows(std::vector<Row> rows)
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
    if (sameOffersRowIds(m_rows, rows)) {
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
        return;
    }
    QHash<QString, int> newIds;
    newIds.reserve(qsizetype(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The same offer twice cannot be told apart by id: show the rows as they are.
        if (newIds.contains(offersRowOfferId(rows[i]))) {
            replaceAll(std::move(rows));
            return;
        }
        newIds.insert(offersRowOfferId(rows[i]), int(i));
    }
    qsizetype removalRuns = 0;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (!newIds.contains(offersRowOfferId(m_rows[i])) && (i == 0 || newIds.contains(offersRowOfferId(m_rows[i - 1]))))
            ++removalRuns;
    }
    if (removalRuns > kOffersRowMaxEditRuns) {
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

void OffersListRowModel::replaceAll(std::vector<Row> rows)
{
    const bool countChanges = rows.size() != m_rows.size();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}

void OffersListRowModel::removeMissing(const QHash<QString, int> &newIds)
{
    bool removed = false;
    int last = int(m_rows.size()) - 1;
    while (last >= 0) {
        if (newIds.contains(offersRowOfferId(m_rows[std::size_t(last)]))) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && !newIds.contains(offersRowOfferId(m_rows[std::size_t(first - 1)])))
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

bool OffersListRowModel::keptInSameOrder(const std::vector<Row> &rows) const
{
    std::size_t next = 0;
    for (const Row &kept : m_rows) {
        while (next < rows.size() && offersRowOfferId(rows[next]) != offersRowOfferId(kept))
            ++next;
        if (next == rows.size())
            return false;
        ++next;
    }
    return true;
}

void OffersListRowModel::insertAndUpdate(std::vector<Row> rows)
{
    // The kept rows are in the new order: what lies between two of them is inserted as one run.
    qsizetype insertionRuns = 0;
    {
        std::size_t kept = 0;
        bool inRun = false;
        for (const Row &row : rows) {
            const bool isKept = kept < m_rows.size() && offersRowOfferId(m_rows[kept]) == offersRowOfferId(row);
            if (isKept)
                ++kept;
            if (!isKept && !inRun)
                ++insertionRuns;
            inRun = !isKept;
        }
    }
    if (insertionRuns > kOffersRowMaxEditRuns) {
        replaceAll(std::move(rows));
        return;
    }
    bool inserted = false;
    std::size_t i = 0;
    while (i < rows.size()) {
        if (i < m_rows.size() && offersRowOfferId(m_rows[i]) == offersRowOfferId(rows[i])) {
            if (!(m_rows[i] == rows[i])) {
                m_rows[i] = std::move(rows[i]);
                emitChanged(int(i), int(i));
            }
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < rows.size() && (i >= m_rows.size() || offersRowOfferId(rows[end]) != offersRowOfferId(m_rows[i])))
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

void OffersListRowModel::emitChanged(int first, int last)
{
    Q_EMIT dataChanged(index(first), index(last));
}

void OffersListRowModel::setNumberLanguage(const QString &numberLanguage)
{
    if (numberLanguage == m_numberLanguage)
        return;
    m_numberLanguage = numberLanguage;
    refreshTexts();
}

void OffersListRowModel::refreshTexts()
{
    if (!m_rows.empty())
        emitChanged(0, int(m_rows.size()) - 1);
}

int OffersListRowModel::indexOfOffer(const QString &offerId) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (offersRowOfferId(m_rows[i]) == offerId)
            return int(i);
    }
    return -1;
}

int OffersListRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant OffersListRowModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || std::size_t(index.row()) >= m_rows.size())
        return {};
    const Row &row = m_rows[std::size_t(index.row())];
    const Offer &offer = *row.offer;
    switch (role) {
    case OfferRole:
        return QVariant::fromValue(offer);
    case OfferIdRole:
        return offer.id();
    case CustomerTitleRole:
        return offer.customerTitle();
    case OfferNumberRole:
        return offer.offerNumber();
    case CurrencyRole:
        return offer.currency();
    case PriceTextRole:
        return LocaleNumberHelper::format(m_numberLanguage, offer.isVatFree() ? offer.priceExclVat() : offer.priceInclVat(), 2);
    case VolumeTextRole:
        return LocaleNumberHelper::format(m_numberLanguage, offer.volume());
    case IsStainlessRole:
        return isStainlessOffer(offer);
    case MaterialLabelRole:
        return offerListMaterialLabel(offer);
    case IsOfficialRole:
        return offer.isOfficial();
    case IsVatFreeRole:
        return offer.isVatFree();
    case ShowsPreparedByRole:
        return row.preparedByName.has_value();
    case PreparedByNameRole:
        return row.preparedByName.value_or(QString());
    case HasActiveOrderRole:
        return row.hasActiveOrder;
    case BadgeRole:
        return row.badge ? int(*row.badge) : -1;
    case IsSelectedRole:
        return row.isSelected;
    case GroupLabelRole:
        return row.groupLabel;
    case ShowsGroupLabelRole:
        return row.showsGroupLabel;
    case DiscountChipRole:
        return OfferDiscountDisplay::chipLabel(offer, m_numberLanguage).value_or(QString());
    case MarginChipRole:
        return OfferMarginDisplay::chipLabel(offer, m_numberLanguage).value_or(QString());
    default:
        return {};
    }
}

QHash<int, QByteArray> OffersListRowModel::roleNames() const
{
    return {{OfferRole, "offer"},
            {OfferIdRole, "offerId"},
            {CustomerTitleRole, "customerTitle"},
            {OfferNumberRole, "offerNumber"},
            {CurrencyRole, "currency"},
            {PriceTextRole, "priceText"},
            {VolumeTextRole, "volumeText"},
            {IsStainlessRole, "isStainless"},
            {MaterialLabelRole, "materialLabel"},
            {IsOfficialRole, "isOfficial"},
            {IsVatFreeRole, "isVatFree"},
            {ShowsPreparedByRole, "showsPreparedBy"},
            {PreparedByNameRole, "preparedByName"},
            {HasActiveOrderRole, "hasActiveOrder"},
            {BadgeRole, "badge"},
            {IsSelectedRole, "isSelected"},
            {GroupLabelRole, "groupLabel"},
            {ShowsGroupLabelRole, "showsGroupLabel"},
            {DiscountChipRole, "discountChip"},
            {MarginChipRole, "marginChip"}};
}

} // namespace quorvalin
