#pragma once

#include "features/reporting/models/reporting_period.h"
#include "features/reporting/models/reporting_summary.h"
#include "platform/cloud/cloud_map.h"
#include "platform/cloud/cloud_timestamp.h"

#include <QString>

#include <optional>

namespace quorvalin {

// The roll-up document of one week or month as the server side writes it: the figures under the
// names ReportingSummary::fromFirestore reads, "updatedAt" as a timestamp, and "periodType" and
// "periodKey", which month queries filter on.
namespace ReportingRollupDocument {

// "week_" or "month_" and the period key; only week and month periods have documents.
QString documentId(const ReportingPeriod &period);
// "week" or "month".
QString periodTypeName(const ReportingPeriod &period);
CloudMap encode(const ReportingSummary &summary, const ReportingPeriod &period, CloudTimestamp updatedAt);
// The stored "updatedAt" (a timestamp, or ISO-8601 text from other writers); none when missing or
// unreadable.
std::optional<CloudTimestamp> storedUpdatedAt(const CloudMap &data);

} // namespace ReportingRollupDocument

} // namespace quorvalin
