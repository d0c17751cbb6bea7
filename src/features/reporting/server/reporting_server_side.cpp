/*
 * Turns writes in three collections of a product root into roll-up recomputes. An event first
 * yields the reporting periods it touches, then those periods are marked on one scheduler that the
 * three triggers share. The handler stays open until the recompute that covers its marks has
 * ended, so a failed recompute fails the event as well. The access rules are registered by the
 * same call.
 */
#include "features/reporting/server/reporting_server_side.h"

#include "features/reporting/server/reporting_rollup_access_rules.h"
#include "features/reporting/server/reporting_rollup_marks.h"
#include "features/reporting/server/reporting_rollup_scheduler.h"
#include "platform/cloud/server/cloud_server_module.h"

#include <memory>
#include <utility>

namespace quorvalin {

namespace {

using Source = ReportingRollupMarks::Source;

QCoro::Task<void> handleRollupEvent(std::shared_ptr<ReportingRollupScheduler> scheduler, Source source, CloudTriggerEvent event)
{
    // The event is a by-value parameter and lives in this frame, so it outlasts both awaits.
    auto marking = ReportingRollupMarks::ofEvent(source, event);
    std::vector<ReportingPeriod> periods = co_await marking;
    // The two parameter names must match the placeholders in the path pattern of addRollupTrigger.
    auto waiting = scheduler->mark(event.database, event.parameters.value(QStringLiteral("companyId")),
                                   event.parameters.value(QStringLiteral("productId")), std::move(periods), event.commitTime);
    co_await waiting;
}

void addRollupTrigger(CloudServerModule &module, const std::shared_ptr<ReportingRollupScheduler> &scheduler, const QString &name,
                      const QString &collection, Source source)
{
    // With the collection "offers" the pattern ends in root/offers/{documentId}.
    module.addTrigger(name, QStringLiteral("companies/{companyId}/{productId}/root/%1/{documentId}").arg(collection),
                      // Not a coroutine itself: the handler's frame keeps its own copies.
                      [scheduler, source](CloudTriggerEvent event) { return handleRollupEvent(scheduler, source, std::move(event)); });
}

} // namespace

void ReportingServerSide::registerIn(CloudServerModule &module, const QString &rootUserEmail)
{
    // One scheduler per module: the events of one backend gather in it.
    const auto scheduler = std::make_shared<ReportingRollupScheduler>();
    addRollupTrigger(module, scheduler, QStringLiteral("reportRollupsOfOffers"), QStringLiteral("offers"), Source::Offers);
    addRollupTrigger(module, scheduler, QStringLiteral("reportRollupsOfOrders"), QStringLiteral("orders"), Source::Orders);
    addRollupTrigger(module, scheduler, QStringLiteral("reportRollupsOfFinancialRecords"), QStringLiteral("financial_records"),
                     Source::FinancialRecords);
    ReportingRollupAccessRules::registerIn(module, rootUserEmail);
}

} // namespace quorvalin
