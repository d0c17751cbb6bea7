/*
 * Builds the title and the two-line subtitle shown for one revision in a history list. The typed
 * functions do the formatting, and the map versions that QML calls first turn the row into an
 * OrderRevision and then hand it to them, so both routes give the same text.
 */
#include "features/order_revisions/utils/order_revision_history_display.h"

#include "core/utils/label_translation.h"

namespace quorvalin {

namespace {

OrderRevision revisionOfRow(const QVariantMap &row)
{
    OrderRevision::Fields f;
    f.revisionNumber = row.value(QStringLiteral("revisionNumber")).toInt();
    const QString offerNumber = row.value(QStringLiteral("revisionOfferNumber")).toString();
    // Left unset when empty, so historySubtitle takes its "Rev." fallback instead of starting with
    // a blank line.
    if (!offerNumber.isEmpty())
        f.revisionOfferNumber = offerNumber;
    f.status = OrderRevisionStatusStorage::fromStorageValue(row.value(QStringLiteral("status")).toString());
    return OrderRevision(std::move(f));
}

} // namespace

QString OrderRevisionHistoryDisplay::title(const OrderRevision &revision)
{
    return LabelTranslation::translate(QStringLiteral("order_revision_detail_title"))
        .replace(QStringLiteral("{revision}"), QString::number(revision.revisionNumber()));
}

QString OrderRevisionHistoryDisplay::historySubtitle(const OrderRevision &revision)
{
    // Without an offer number, revision 3 gives "Rev.03" and revision 12 "Rev.12"; a longer number
    // is not cut.
    const QString first = revision.revisionOfferNumber()
        ? *revision.revisionOfferNumber()
        : QStringLiteral("Rev.") + QStringLiteral("%1").arg(revision.revisionNumber(), 2, 10, QLatin1Char('0'));
    return first + QLatin1Char('\n') + LabelTranslation::translate(OrderRevisionStatusStorage::labelKey(revision.status()));
}

QString OrderRevisionHistoryDisplay::titleOf(const QVariantMap &row)
{
    return title(revisionOfRow(row));
}

QString OrderRevisionHistoryDisplay::subtitleOf(const QVariantMap &row)
{
    return historySubtitle(revisionOfRow(row));
}

} // namespace quorvalin
