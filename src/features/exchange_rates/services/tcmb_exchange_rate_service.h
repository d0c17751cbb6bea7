#pragma once

#include "features/exchange_rates/models/exchange_rate_snapshot.h"
#include "features/exchange_rates/services/exchange_rate_http_client.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <optional>

namespace quorvalin {

// The central bank's daily rates document: the forex selling rates of USD and EUR.
class TcmbExchangeRateService {
public:
    static inline const QString kPath = QStringLiteral("/kurlar/today.xml");

    // The deployment's address (DeploymentSettings::tcmbExchangeRatesBaseUrl) unless another
    // base is given (tests).
    explicit TcmbExchangeRateService(std::optional<QString> baseUrl = std::nullopt);

    // Both rates from source `tcmb`, fetched now. ExchangeRateRequestException for a failed
    // request or a status other than 200; ExchangeRateFormatException for a document without
    // a usable rate of either currency.
    QCoro::Task<ExchangeRateSnapshot> fetchForexSellingRates();

    // The trimmed "ForexSelling" text of the first "Currency" element whose "Kod" (or, without
    // one, "CurrencyCode") is the code; an ExchangeRateFormatException when the document is no
    // XML or holds no such text.
    static QString readForexSelling(const QByteArray &document, const QString &currencyCode);

    const ExchangeRateHttpClient &httpClient() const { return m_http; }

private:
    std::optional<QString> m_baseUrl;
    ExchangeRateHttpClient m_http;
};

} // namespace quorvalin
