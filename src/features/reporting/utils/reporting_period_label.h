#pragma once

#include "features/reporting/models/reporting_period.h"

#include <QString>

#include <optional>

namespace quorvalin {

// The texts of a period in the interface language.
namespace ReportingPeriodLabel {

// "2–8 March 2026", "March 2026", "2026", "2 March 2026 – 10 March 2026".
QString primary(const ReportingPeriod &period);
// "Week 10" for a week period; none otherwise.
std::optional<QString> secondary(const ReportingPeriod &period);

} // namespace ReportingPeriodLabel

} // namespace quorvalin
