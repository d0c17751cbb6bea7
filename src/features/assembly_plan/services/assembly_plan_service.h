#pragma once

#include "features/reporting/models/reporting_period.h"

#include <QString>
#include <QStringList>

#include <utility>

namespace quorvalin {

// The days a period shows and the range its reservations are loaded for.
namespace AssemblyPlanService {

// Every business day from the period's start to the day before its end.
QStringList weekDateKeys(const ReportingPeriod &period);
// (first shown day minus 13 days, last shown day): a reservation of up to 14 days that reaches
// the first shown day is anchored inside it.
std::pair<QString, QString> weekRange(const ReportingPeriod &period);

} // namespace AssemblyPlanService

} // namespace quorvalin
