#pragma once

#include <QString>

#include <cstdint>

namespace quorvalin {

// Texts of a tank's size in modules, as the order and offer screens show them.
namespace OrderTankDimensionsDisplay {

// The full count, plus 0.5 when the half count is at least 1, in the number language's style
// without fixed decimals: "3", "3.5" ("3,5" in "tr" and "de").
QString formatAxisModules(std::int64_t fullCount, std::int64_t halfCount, const QString &numberLanguage);

} // namespace OrderTankDimensionsDisplay

} // namespace quorvalin
