/*
 * Fetches the TRY rate of USD and of EUR from a JSON service and joins them into one snapshot.
 * fetchLatestRates starts a fetchPair for each currency, and both share the one HTTP client of the
 * service. Each fetchPair builds the address, checks status and JSON shape, and leaves the number
 * itself to ExchangeRateParser. Failures travel as exceptions, held back by attempt until both
 * requests have ended.
 */
#include "features/exchange_rates/services/frankfurter_exchange_rate_service.h"

#include "core/app/deployment_settings.h"
#include "features/exchange_rates/models/exchange_rate_format_exception.h"
#include "features/exchange_rates/models/exchange_rate_request_exception.h"
#include "features/exchange_rates/services/exchange_rate_parser.h"
#include "features/exchange_rates/utils/exchange_rate_time_formatter.h"
#include "platform/errors/attempt.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <exception>

namespace quorvalin {

FrankfurterExchangeRateService::FrankfurterExchangeRateService(std::optional<QString> baseUrl) : m_baseUrl(std::move(baseUrl)) {}

QCoro::Task<double> FrankfurterExchangeRateService::fetchPair(QString baseCurrency)
{
    // The deployment's address is looked up on each fetch, not when the service is built.
    const QString base = m_baseUrl ? *m_baseUrl : DeploymentSettings::instance().frankfurterExchangeRatesBaseUrl;
    const std::optional<QUrl> url =
        ExchangeRateHttpClient::endpoint(base, kPath, QStringLiteral("base=%1&symbols=TRY").arg(baseCurrency));
    if (!url)
        throw ExchangeRateRequestException(QStringLiteral("Frankfurter address is not an http or https address"));
    auto requesting = m_http.get(*url, QStringLiteral("Frankfurter"));
    const ExchangeRateHttpClient::Response response = co_await requesting;
    if (response.status != 200)
        throw ExchangeRateRequestException(QStringLiteral("Frankfurter request failed with status ") + QString::number(response.status));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(response.body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw ExchangeRateFormatException(QStringLiteral("Frankfurter response is not a JSON object"));
    // A missing or null "rates" is let through on purpose of the shared error path: toObject then
    // gives an empty object, "TRY" is undefined, and the parser throws with "null" in its message.
    // A "rates" of another type, such as an array, is refused here.
    const QJsonValue rates = document.object().value(QLatin1String("rates"));
    if (!rates.isUndefined() && !rates.isNull() && !rates.isObject())
        throw ExchangeRateFormatException(QStringLiteral("Frankfurter rates are not a JSON object"));
    co_return ExchangeRateParser::parseFrankfurterRate(rates.toObject().value(QLatin1String("TRY")));
}

QCoro::Task<ExchangeRateSnapshot> FrankfurterExchangeRateService::fetchLatestRates()
{
    // Both requests run before either is awaited; each is awaited to its end.
    auto usdFetching = attempt(fetchPair(QStringLiteral("USD")));
    auto eurFetching = attempt(fetchPair(QStringLiteral("EUR")));
    // attempt keeps a failure as a value, so a failed USD request does not end this coroutine
    // while the EUR request still runs on m_http.
    const Attempt<double> usd = co_await usdFetching;
    const Attempt<double> eur = co_await eurFetching;
    // USD is looked at first, so when both requests fail the caller gets the USD failure.
    if (usd.failure)
        std::rethrow_exception(usd.failure);
    if (eur.failure)
        std::rethrow_exception(eur.failure);
    // The time stamp is taken after both answers are in, and the values are read only once both
    // failures are ruled out.
    co_return ExchangeRateSnapshot(*usd.value, *eur.value, ExchangeRateTimeFormatter::utcNow(), ExchangeRateSource::Frankfurter,
                                   ExchangeRateSource::Frankfurter);
}

} // namespace quorvalin
