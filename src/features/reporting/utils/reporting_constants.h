#pragma once

#include <QDate>

namespace quorvalin {

namespace ReportingConstants {

// The bounds of the custom range pickers (local dates).
inline const QDate customRangeFirstDate = QDate(2020, 1, 1);
inline const QDate customRangeLastDate = QDate(2100, 1, 1);

} // namespace ReportingConstants

} // namespace quorvalin
