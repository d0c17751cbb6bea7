#pragma once

#include "features/offers/models/offer.h"

#include <QDateTime>
#include <QString>
#include <QByteArray>

#include <cstdlib>
#include <ctime>
#include <optional>

namespace quorvalin::test {

// An offer as the create page makes one: module counts, every required field set, every
// optional one at its default.
inline Offer sampleOffer(const QString &id = QStringLiteral("18F2A3C4B10"))
{
    Offer::Fields fields;
    fields.id = id;
    fields.offerNumber = id;
    fields.customerTitle = QStringLiteral("Işık Su Deposu Ltd.");
    fields.city = QStringLiteral("İzmir");
    fields.contactName = QStringLiteral("Ayşe Yılmaz");
    fields.contactPhone = QStringLiteral("+90 532 000 00 00");
    fields.currency = QStringLiteral("TL");
    fields.priceExclVat = 100000.0;
    fields.priceInclVat = 120000.0;
    fields.date = QDateTime::fromMSecsSinceEpoch(1715938867250, Qt::LocalTime);
    fields.aFull = 4;
    fields.bFull = 3;
    fields.hFull = 2;
    fields.volume = 26.4;
    fields.material = QStringLiteral("Pregalvanized Steel");
    return Offer(std::move(fields));
}

// The process runs in the given POSIX zone while it lives ("XXX-3" is three hours east of UTC).
class ScopedLocalTimeZone {
public:
    explicit ScopedLocalTimeZone(const char *zone)
    {
        if (const char *old = std::getenv("TZ"))
            m_old = QByteArray(old);
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedLocalTimeZone()
    {
        if (m_old)
            qputenv("TZ", *m_old);
        else
            qunsetenv("TZ");
        tzset();
    }
    ScopedLocalTimeZone(const ScopedLocalTimeZone &) = delete;
    ScopedLocalTimeZone &operator=(const ScopedLocalTimeZone &) = delete;

private:
    std::optional<QByteArray> m_old;
};

} // namespace quorvalin::test
