#pragma once

#include <QString>

#include <optional>

namespace quorvalin {

// Where a rate came from; stored by name ("tcmb", "frankfurter", "cache").
enum class ExchangeRateSource { Tcmb, Frankfurter, Cache };

namespace ExchangeRateSourceStorage {

QString toStorage(ExchangeRateSource source);
// The source of that exact name; nothing for a missing, empty or unknown name.
std::optional<ExchangeRateSource> fromStorage(const std::optional<QString> &name);

} // namespace ExchangeRateSourceStorage

} // namespace quorvalin
