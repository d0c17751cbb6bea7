/*
 * Makes the free date functions callable from QML by plain forwarding, with no formatting of its
 * own.
 */
#include "features/offers/utils/offer_date_format_qml.h"

#include "features/offers/utils/format_offer_date.h"

namespace quorvalin {

QString OfferDateFormatQml::formatOfferDate(const QDateTime &date, const QString &numberLanguage)
{
    // The namespace must be written out: inside the class the bare name finds this member, which
    // would call itself.
    return quorvalin::formatOfferDate(date, numberLanguage);
}

QString OfferDateFormatQml::formatOfferDateTime(const QDateTime &date, const QString &numberLanguage)
{
    return quorvalin::formatOfferDateTime(date, numberLanguage);
}

} // namespace quorvalin
