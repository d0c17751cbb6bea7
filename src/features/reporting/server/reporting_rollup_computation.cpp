/*
 * Turns the stored quotes, orders and financial records of one company into finished roll-up
 * documents. compute decodes the documents once, reduces the orders to a list of approvals, has
 * the scoped aggregator count the periods, then adds the money from the approvals and encodes each
 * summary. summaryOf takes the same path for one period but starts from decoded records and stops
 * at the figures. Data passes through arguments and return values, and the caller supplies the
 * update stamps.
 */
#include "features/reporting/server/reporting_rollup_computation.h"

#include "features/offers/repositories/firestore_offer_repository_mapping.h"
#include "features/orders/repositories/financial_record_cloud_form.h"
#include "features/orders/repositories/firestore_order_repository_mapping.h"
#include "features/reporting/models/reporting_cost_breakdown.h"
#include "features/reporting/server/reporting_rollup_document.h"
#include "features/reporting/services/reporting_scoped_aggregator.h"

#include <QHash>

#include <cstdint>
#include <optional>
#include <utility>

namespace quorvalin::ReportingRollupComputation {

namespace {

const QString kLira = QStringLiteral("TL");

template <typename Record, typename Decode>
std::vector<Record> decodeAll(const std::vector<CloudDocumentSnapshot> &documents, Decode decode)
{
    std::vector<Record> records;
    records.reserve(documents.size());
    for (const CloudDocumentSnapshot &document : documents) {
        if (!document.exists)
            continue;
        // The try sits inside the loop so that a throwing decode loses one document and the loop
        // goes on with the next.
        try {
            records.push_back(decode(document));
        } catch (const std::exception &) {
            // Left out on purpose (see decode): the rest of the company still counts.
        }
    }
    return records;
}

// One approved order's contribution, found once for all periods.
struct Approval {
    // Decides the period. The money below may come from a later revision, but it is still booked
    // under this instant.
    qint64 firstApprovedAtMicros = 0;
    double revenueTry = 0;
    // Unset when the active record has no cost snapshot or the snapshot holds no cost data; such
    // an order counts as approved but not as approved with cost.
    std::optional<ReportingCostBreakdown> costs;
};

// Prices in lira pass through and others are multiplied by the record's own rate: 1000 at a rate
// of 40 gives 40000. A missing, zero or negative rate gives 0, so the order is still counted but
// adds no revenue.
double revenueInTry(const FinancialRecord &record)
{
    if (record.currency() == kLira)
        return record.priceExclVat();
    const std::optional<double> &rate = record.exchangeRate();
    return rate && *rate > 0 ? record.priceExclVat() * *rate : 0;
}

std::vector<Approval> approvalsOf(const Records &records)
{
    // (order id, revision number) -> record.
    QHash<QString, QHash<int, const FinancialRecord *>> byOrder;
    // The map points into records.financialRecords, so that vector must not change while the map
    // is in use. Two records with the same order and revision number leave the later one in the
    // map.
    for (const FinancialRecord &record : records.financialRecords)
        byOrder[record.orderId()].insert(record.revisionNumber(), &record);
    std::vector<Approval> approvals;
    for (const Order &order : records.orders) {
        if (order.status() == OrderStatus::cancelled)
            continue;
        const auto found = byOrder.constFind(order.id());
        if (found == byOrder.constEnd())
            continue;
        // Revision 0 holds the first approval. value() gives a null pointer for an absent key, so
        // an order without that record yields no approval, even if later revisions have theirs.
        const FinancialRecord *first = found->value(0);
        if (!first)
            continue;
        Approval approval;
        approval.firstApprovedAtMicros = first->approvedAt().microsecondsSinceEpoch();
        // A cancelled revision's record stays stored; only the active revision's counts.
        if (const FinancialRecord *active = found->value(order.activeRevisionNumber())) {
            // With revision 0 approved in March and revision 2 active, the price of revision 2
            // counts in March. If the active revision has no record, the approval is kept with
            // zero revenue and no costs.
            approval.revenueTry = revenueInTry(*active);
            if (const std::optional<FinancialRecordCostSnapshot> &snapshot = active->costSnapshot()) {
                const ReportingCostBreakdown costs{snapshot->materialCostTry(), snapshot->productionLaborCostTry(),
                                                   snapshot->assemblyLaborCostTry(), snapshot->shippingCostTry(),
                                                   snapshot->totalCostTry()};
                if (costs.hasCostData())
                    approval.costs = costs;
            }
        }
        approvals.push_back(approval);
    }
    return approvals;
}

void addMoney(ReportingSummary &summary, const std::vector<Approval> &approvals, const ReportingPeriod &period)
{
    const qint64 start = period.start().microsecondsSinceEpoch();
    const qint64 end = period.end().microsecondsSinceEpoch();
    for (const Approval &approval : approvals) {
        // The start belongs to the period and the end does not, so an approval at the exact
        // instant where two adjoining periods meet counts in the later one alone.
        if (approval.firstApprovedAtMicros < start || approval.firstApprovedAtMicros >= end)
            continue;
        ++summary.ordersApproved;
        summary.revenueExclVatTry += approval.revenueTry;
        if (!approval.costs)
            continue;
        ++summary.ordersApprovedWithCost;
        // Revenue of orders with known costs is summed apart, so that costs can be set against
        // matching revenue. Orders of 100 with costs and 50 without give 150 in revenueExclVatTry
        // and 100 here.
        summary.revenueWithCostExclVatTry += approval.revenueTry;
        summary.costBreakdown = summary.costBreakdown.combine(*approval.costs);
    }
}

LocalDateTime stampOf(CloudTimestamp updatedAt)
{
    return LocalDateTime::fromMicrosecondsSinceEpoch(updatedAt.microsecondsSinceEpoch(), true);
}

// The client figures of a period with the money added, stamped with the events' latest commit.
ReportingSummary withMoney(ReportingSummary summary, const std::vector<Approval> &approvals, const ReportingPeriod &period,
                           CloudTimestamp updatedAt)
{
    addMoney(summary, approvals, period);
    summary.updatedAt = stampOf(updatedAt);
    // Comes after addMoney so that the flag is worked out from the summary with its money
    // included.
    summary.hasData = ReportingSummary::computeHasData(summary);
    return summary;
}

} // namespace

Records decode(const Documents &documents)
{
    Records records;
    records.offers = decodeAll<Offer>(documents.offers, FirestoreOfferRepositoryMapping::mapOfferDocument);
    records.orders = decodeAll<Order>(documents.orders, FirestoreOrderRepositoryMapping::mapOrderDocument);
    records.financialRecords = decodeAll<FinancialRecord>(documents.financialRecords, [](const CloudDocumentSnapshot &document) {
        return FinancialRecordCloudForm::decode(document.id, document.data);
    });
    return records;
}

ReportingSummary summaryOf(const Records &records, const ReportingPeriod &period, CloudTimestamp updatedAt)
{
    const ReportingSummary counted = ReportingScopedAggregator::aggregate(records.offers, records.orders, period, true, stampOf(updatedAt));
    return withMoney(counted, approvalsOf(records), period, updatedAt);
}

std::vector<Output> compute(const Documents &documents, const std::vector<Target> &targets)
{
    // Besides saving the decoding, this return guards targets.front() below, which needs at least
    // one target.
    if (targets.empty())
        return {};
    const Records records = decode(documents);
    const std::vector<Approval> approvals = approvalsOf(records);
    std::vector<ReportingPeriod> periods;
    periods.reserve(targets.size());
    for (const Target &target : targets)
        periods.push_back(target.period);
    // One pass over the records for every period; each is stamped on its own below.
    const std::vector<ReportingSummary> counted =
        ReportingScopedAggregator::aggregateEach(records.offers, records.orders, periods, true, stampOf(targets.front().updatedAt));
    std::vector<Output> outputs;
    outputs.reserve(targets.size());
    // Index i joins a target to its counted summary. This holds because the periods were pushed in
    // target order, so keep the two lists parallel. The stamp of the first target used for
    // counting is replaced here by each target's own.
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const Target &target = targets[i];
        const ReportingSummary summary = withMoney(counted[i], approvals, target.period, target.updatedAt);
        outputs.push_back(Output{ReportingRollupDocument::documentId(target.period),
                                 ReportingRollupDocument::encode(summary, target.period, target.updatedAt), target.updatedAt});
    }
    return outputs;
}

} // namespace quorvalin::ReportingRollupComputation
