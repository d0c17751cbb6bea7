#pragma once

#include <QDate>

namespace quorvalin {

namespace AssemblyPlanConstants {

// The most days one assembly may occupy.
inline constexpr int kMaxOccupancyDays = 14;
// The bounds of the plan's date pickers (local dates).
inline const QDate kitDatePickerFirstDate = QDate(2000, 1, 1);
inline const QDate kitDatePickerLastDate = QDate(2100, 1, 1);

} // namespace AssemblyPlanConstants

} // namespace quorvalin
