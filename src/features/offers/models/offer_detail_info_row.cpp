/*
 * Builds label/value rows and wraps them for QML; contactPhone derives a row from a raw number,
 * and toVariantList packs finished rows into one list.
 */
#include "features/offers/models/offer_detail_info_row.h"

#include "common/utils/contact_phone_number.h"

#include <QVariant>

#include <utility>

namespace quorvalin {

OfferDetailInfoRow::OfferDetailInfoRow(QString label, QString value, bool isEmphasized, bool isSelectable,
                                       std::optional<QString> dialNumber)
    : m_label(std::move(label)), m_value(std::move(value)), m_isEmphasized(isEmphasized), m_isSelectable(isSelectable),
      m_dialNumber(std::move(dialNumber))
{
}

OfferDetailInfoRow OfferDetailInfoRow::contactPhone(const QString &label, const QString &phone)
{
    const QString trimmed = phone.trimmed();
    if (trimmed.isEmpty())
        return OfferDetailInfoRow(label, QStringLiteral("-"));
    // The trimmed input, not its display form, is kept for dialling. The two false flags are the
    // defaults, spelled out to reach the last parameter.
    return OfferDetailInfoRow(label, ContactPhoneNumber::formatForDisplay(trimmed), false, false, trimmed);
}

QVariantList OfferDetailInfoRow::toVariantList(const std::vector<OfferDetailInfoRow> &rows)
{
    QVariantList list;
    list.reserve(qsizetype(rows.size()));
    for (const OfferDetailInfoRow &row : rows)
        list.append(QVariant::fromValue(row));
    return list;
}

} // namespace quorvalin
