#pragma once

#include <QMetaType>

namespace quorvalin {

// The kinds of report period, in the order the screens offer them.
enum class ReportingPeriodType { Week, Month, Year, Custom };

} // namespace quorvalin

Q_DECLARE_METATYPE(quorvalin::ReportingPeriodType)
