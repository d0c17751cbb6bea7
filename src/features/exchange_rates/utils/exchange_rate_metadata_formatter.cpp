/*
 * Builds the translated texts shown beside the exchange rates. The time comes from
 * ExchangeRateTimeFormatter and the wording from LabelTranslation.
 */
#include "features/exchange_rates/utils/exchange_rate_metadata_formatter.h"

#include "core/utils/label_translation.h"
#include "features/exchange_rates/utils/exchange_rate_time_formatter.h"

namespace quorvalin::ExchangeRateMetadataFormatter {

QString formatLastUpdatedLine(const std::optional<QDateTime> &instant)
{
    QString line = LabelTranslation::translate(QStringLiteral("exchange_rates_last_updated"));
    // The translation decides where the time stands; a text without "{time}" comes back unchanged.
    return line.replace(QLatin1String("{time}"), ExchangeRateTimeFormatter::formatLastUpdated(instant));
}

std::optional<QString> fieldSourceCaption(const std::optional<ExchangeRateSource> &source)
{
    // An empty optional equals no source, so it fails both comparisons and ends at nullopt without
    // a check of its own.
    if (source == ExchangeRateSource::Tcmb)
        return LabelTranslation::translate(QStringLiteral("exchange_rates_source_tcmb"));
    if (source == ExchangeRateSource::Frankfurter)
        return LabelTranslation::translate(QStringLiteral("exchange_rates_source_fallback"));
    return std::nullopt;
}

} // namespace quorvalin::ExchangeRateMetadataFormatter
