#pragma once

#include "common/utils/local_date_time.h"
#include "features/reporting/models/reporting_period.h"
#include "platform/cloud/server/cloud_trigger_registry.h"

#include <QCoroTask>

#include <vector>

namespace quorvalin {

// Which roll-ups a changed record touches: the week and the month of every instant that its old
// or its new version feeds into figures. A quote feeds its date (a revision: its root quote's,
// whose conversion it may carry); an order its creation, the date of the quote it converts, its
// stage entries and its first approval; a financial record the first approval of its order.
namespace ReportingRollupMarks {

enum class Source { Offers, Orders, FinancialRecords };

// The week and the month holding the instant.
std::vector<ReportingPeriod> periodsOf(const LocalDateTime &instant);

// Reads, through the event's database, the documents the changed one names (the quote an order
// converts and a revision's root quote, an order's first approval record): one get each. A
// version that does not read marks nothing, since it feeds no figure either.
QCoro::Task<std::vector<ReportingPeriod>> ofEvent(Source source, CloudTriggerEvent event);

} // namespace ReportingRollupMarks

} // namespace quorvalin
