/*
 * Downloads one XML document and takes the USD and EUR forex selling rates from it.
 * fetchForexSellingRates makes the single request, then runs readForexSelling over the same body
 * once per currency and passes each text to ExchangeRateParser. Unless both rates can be read, an
 * exception leaves the coroutine and no snapshot is made.
 */
#include "features/exchange_rates/services/tcmb_exchange_rate_service.h"

#include "core/app/deployment_settings.h"
#include "features/exchange_rates/models/exchange_rate_format_exception.h"
#include "features/exchange_rates/models/exchange_rate_request_exception.h"
#include "features/exchange_rates/services/exchange_rate_parser.h"
#include "features/exchange_rates/utils/exchange_rate_time_formatter.h"

#include <QXmlStreamReader>

namespace quorvalin {

TcmbExchangeRateService::TcmbExchangeRateService(std::optional<QString> baseUrl) : m_baseUrl(std::move(baseUrl)) {}

QString TcmbExchangeRateService::readForexSelling(const QByteArray &document, const QString &currencyCode)
{
    // The whole document is read, so that a broken one fails even past the rate.
    QXmlStreamReader reader(document);
    // Counts the open elements, the current one included. With Currency directly under the root,
    // Currency is at depth 2 and its ForexSelling at depth 3.
    int depth = 0;
    int matchDepth = 0; // the depth of the matching element while inside it, else 0
    bool matched = false;
    std::optional<QString> selling;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            // Only a direct child of the matching element counts, and only the first one; a
            // ForexSelling nested deeper or in another Currency is passed over.
            if (matchDepth != 0 && !selling && depth == matchDepth + 1 && reader.name() == QLatin1String("ForexSelling")) {
                selling = reader.readElementText(QXmlStreamReader::IncludeChildElements);
                --depth; // the end element was read with the text
                continue;
            }
            // Once a Currency has matched, later ones with the same code are ignored, even if the
            // first held no ForexSelling.
            if (!matched && reader.name() == QLatin1String("Currency")) {
                // Kept in a local because `code` below is a view into these attributes and must
                // not outlive them.
                const QXmlStreamAttributes attributes = reader.attributes();
                const QStringView code = attributes.hasAttribute(QLatin1String("Kod")) ? attributes.value(QLatin1String("Kod"))
                                                                                     : attributes.value(QLatin1String("CurrencyCode"));
                if (code == currencyCode) {
                    matched = true;
                    matchDepth = depth;
                }
            }
        } else if (reader.isEndElement()) {
            // Compared before the decrement, since depth still counts the element that is closing.
            // Outside a match matchDepth is 0, which no open element has.
            if (depth == matchDepth)
                matchDepth = 0;
            --depth;
        }
    }
    // A parse error also ends the loop, so it must be ruled out before `selling`, which may
    // already be set by then, is used.
    if (reader.hasError())
        throw ExchangeRateFormatException(QStringLiteral("TCMB document is not valid XML"));
    if (!selling || selling->trimmed().isEmpty())
        throw ExchangeRateFormatException(QStringLiteral("TCMB ForexSelling not found for ") + currencyCode);
    return selling->trimmed();
}

QCoro::Task<ExchangeRateSnapshot> TcmbExchangeRateService::fetchForexSellingRates()
{
    const QString base = m_baseUrl ? *m_baseUrl : DeploymentSettings::instance().tcmbExchangeRatesBaseUrl;
    const std::optional<QUrl> url = ExchangeRateHttpClient::endpoint(base, kPath);
    if (!url)
        throw ExchangeRateRequestException(QStringLiteral("TCMB address is not an http or https address"));
    auto requesting = m_http.get(*url, QStringLiteral("TCMB"));
    const ExchangeRateHttpClient::Response response = co_await requesting;
    if (response.status != 200)
        throw ExchangeRateRequestException(QStringLiteral("TCMB request failed with status ") + QString::number(response.status));
    // USD is read first, so a document lacking both rates is reported as lacking USD.
    const double usd = ExchangeRateParser::parseTcmbForexSelling(readForexSelling(response.body, QStringLiteral("USD")));
    const double eur = ExchangeRateParser::parseTcmbForexSelling(readForexSelling(response.body, QStringLiteral("EUR")));
    co_return ExchangeRateSnapshot(usd, eur, ExchangeRateTimeFormatter::utcNow(), ExchangeRateSource::Tcmb, ExchangeRateSource::Tcmb);
}

} // namespace quorvalin
