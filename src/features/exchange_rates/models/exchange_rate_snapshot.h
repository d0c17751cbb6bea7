#pragma once

#include "features/exchange_rates/models/exchange_rate_source.h"

#include <QDateTime>

#include <utility>

namespace quorvalin {

// TL per USD and TL per EUR as fetched at one moment (UTC), with the source of each rate.
class ExchangeRateSnapshot {
public:
    ExchangeRateSnapshot(double usdTry, double eurTry, QDateTime fetchedAt, ExchangeRateSource usdSource,
                         ExchangeRateSource eurSource)
        : m_usdTry(usdTry), m_eurTry(eurTry), m_fetchedAt(std::move(fetchedAt)), m_usdSource(usdSource),
          m_eurSource(eurSource)
    {
    }

    double usdTry() const { return m_usdTry; }
    double eurTry() const { return m_eurTry; }
    const QDateTime &fetchedAt() const { return m_fetchedAt; }
    ExchangeRateSource usdSource() const { return m_usdSource; }
    ExchangeRateSource eurSource() const { return m_eurSource; }

private:
    double m_usdTry;
    double m_eurTry;
    QDateTime m_fetchedAt;
    ExchangeRateSource m_usdSource;
    ExchangeRateSource m_eurSource;
};

} // namespace quorvalin
