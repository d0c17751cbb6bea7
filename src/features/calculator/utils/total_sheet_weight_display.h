#pragma once

#include <QString>

namespace quorvalin {

// The total sheet weight as shown beside "kg": rounded up to whole tens of kilograms, so the
// figure never promises less steel than the bill holds.
namespace TotalSheetWeightDisplay {

// Text of the weight in the number language ("tr", "de" or "en"), without the unit; 0 for a
// weight of 0 or less, or one that is not a number.
QString format(const QString &numberLanguage, double weightKg);

} // namespace TotalSheetWeightDisplay

} // namespace quorvalin
