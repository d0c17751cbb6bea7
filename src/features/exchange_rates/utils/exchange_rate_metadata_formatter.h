#pragma once

#include "features/exchange_rates/models/exchange_rate_source.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvalin {

// The texts that tell where and when the rates came from, in the interface language.
namespace ExchangeRateMetadataFormatter {

// "Last updated: 07.03.2025 09:05" ("-" in place of the time for none).
QString formatLastUpdatedLine(const std::optional<QDateTime> &instant);
// "TCMB" for the central bank, "ECB" for the JSON service; nothing otherwise (no caption).
std::optional<QString> fieldSourceCaption(const std::optional<ExchangeRateSource> &source);

} // namespace ExchangeRateMetadataFormatter

} // namespace quorvalin
