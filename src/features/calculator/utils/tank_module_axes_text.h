#pragma once

#include <QString>

#include <cstdint>

namespace quorvalin {

// A tank's size in modules as every screen and document writes it.
namespace TankModuleAxesText {

// The full count, plus 0.5 when the half count is at least 1, in the number language's style
// without fixed decimals: "3", "3.5" ("3,5" in "tr" and "de").
QString axis(std::int64_t fullCount, std::int64_t halfCount, const QString &numberLanguage);
// The axes A, B and H joined by " × ".
QString axes(std::int64_t aFull, std::int64_t aHalf, std::int64_t bFull, std::int64_t bHalf, std::int64_t hFull, std::int64_t hHalf,
             const QString &numberLanguage);

} // namespace TankModuleAxesText

} // namespace quorvalin
