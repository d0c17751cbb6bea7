#pragma once

#include "features/exchange_rates/models/exchange_rate_snapshot.h"
#include "features/exchange_rates/services/exchange_rate_http_client.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace quorvalin {

// The public JSON rate service: TL per USD and TL per EUR, one request each, both at once.
class FrankfurterExchangeRateService {
public:
    static inline const QString kPath = QStringLiteral("/v1/latest");

    // The deployment's address (DeploymentSettings::frankfurterExchangeRatesBaseUrl) unless
    // another base is given (tests).
    explicit FrankfurterExchangeRateService(std::optional<QString> baseUrl = std::nullopt);

    // Both rates from source `frankfurter`, fetched now; the first failure of either request
    // (ExchangeRateRequestException, ExchangeRateFormatException) fails the whole source.
    QCoro::Task<ExchangeRateSnapshot> fetchLatestRates();

    const ExchangeRateHttpClient &httpClient() const { return m_http; }

private:
    QCoro::Task<double> fetchPair(QString baseCurrency);

    std::optional<QString> m_baseUrl;
    ExchangeRateHttpClient m_http;
};

} // namespace quorvalin
