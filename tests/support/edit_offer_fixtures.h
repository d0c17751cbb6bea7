#pragma once

#include "features/offers/models/offer.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace quorvalin::test {

// An ordinary offer with module counts, for tests of the offer edits: customer Acme Ltd in
// Ankara, 3 × 2 × 2 modules, TL prices, made on 1 March 2025 at noon.
inline Offer editableOffer(const QString &id = QStringLiteral("18F2A3C4B10"))
{
    Offer::Fields fields;
    fields.id = id;
    fields.offerNumber = id;
    fields.customerTitle = QStringLiteral("Acme Ltd");
    fields.city = QStringLiteral("Ankara");
    fields.contactName = QStringLiteral("Ada Lovelace");
    fields.contactPhone = QStringLiteral("+905321234567");
    fields.currency = QStringLiteral("TL");
    fields.priceExclVat = 100000;
    fields.priceInclVat = 120000;
    fields.date = QDateTime(QDate(2025, 3, 1), QTime(12, 0));
    fields.aFull = 3;
    fields.bFull = 2;
    fields.hFull = 2;
    fields.volume = 25.2;
    fields.material = QStringLiteral("Pregalvanized Steel");
    fields.createdByUserId = QStringLiteral("sales-1");
    return Offer(fields);
}

// The same offer with some fields changed.
template <typename Change> Offer editableOfferWith(Change change, const QString &id = QStringLiteral("18F2A3C4B10"))
{
    Offer::Fields fields = editableOffer(id).fields();
    change(fields);
    return Offer(fields);
}

} // namespace quorvalin::test
