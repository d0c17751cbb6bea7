#pragma once

#include "features/offers/models/offer.h"
#include "features/orders/models/financial_record.h"
#include "features/orders/models/order.h"
#include "features/reporting/models/reporting_period.h"
#include "features/reporting/models/reporting_summary.h"
#include "platform/cloud/cloud_document_snapshot.h"
#include "platform/cloud/cloud_map.h"
#include "platform/cloud/cloud_timestamp.h"

#include <QString>

#include <vector>

namespace quorvalin {

// The figures of roll-up periods from every record of one company's product root. Pure and
// free of the clock, so that it runs on a worker thread.
namespace ReportingRollupComputation {

// One query's answer per collection.
struct Documents {
    std::vector<CloudDocumentSnapshot> offers;
    std::vector<CloudDocumentSnapshot> orders;
    std::vector<CloudDocumentSnapshot> financialRecords;
};

struct Records {
    std::vector<Offer> offers;
    std::vector<Order> orders;
    std::vector<FinancialRecord> financialRecords;
};

// A week or month to recompute, stamped with the latest commit time among the events it serves.
struct Target {
    ReportingPeriod period;
    CloudTimestamp updatedAt;
};

struct Output {
    QString documentId;
    CloudMap data;
    CloudTimestamp updatedAt;
};

// Documents that do not read are left out: one damaged record must not hold back every roll-up
// of its company (its own figures are missing either way).
Records decode(const Documents &documents);

// The quote, order, conversion and production figures of the client aggregation over every
// record, plus the money of the orders whose first approval falls in the period: one approved
// order each, and from the record of the order's active revision its price in TRY and its cost.
ReportingSummary summaryOf(const Records &records, const ReportingPeriod &period, CloudTimestamp updatedAt);

// Each target's document, in target order.
std::vector<Output> compute(const Documents &documents, const std::vector<Target> &targets);

} // namespace ReportingRollupComputation

} // namespace quorvalin
