#pragma once

#include <QString>

#include <optional>

namespace quorvalin {

// The currency of a unit price. Stored by its lower-case name (priceCurrencyName); the order is
// the declaration order.
enum class PriceCurrency { Usd, Eur, Tl };

// "usd", "eur" or "tl": the stored name.
QString priceCurrencyName(PriceCurrency currency);
// "PriceCurrency.usd" and so on.
QString priceCurrencyTextForm(PriceCurrency currency);
// "USD", "EUR" or "TL".
QString priceCurrencyDisplayCode(PriceCurrency currency);
// The currency whose stored name is exactly `name`, else nothing.
std::optional<PriceCurrency> priceCurrencyFromName(const QString &name);
// Trimmed, upper-cased "USD" gives Usd, "EUR" gives Eur, anything else Tl.
PriceCurrency priceCurrencyFromDisplayCode(const QString &code);

} // namespace quorvalin
