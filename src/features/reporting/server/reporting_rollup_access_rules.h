#pragma once

#include <QString>

namespace quorvalin {

class CloudServerModule;

// The access rules of a company's report roll-ups
// (companies/{companyId}/{productId}/root/report_rollups/{id}), judged on the caller's member
// record as committed: read (get and list) only by members whose reports come from the roll-ups
// (the root user, managers and members with viewAllRecords); no client writes them, since the
// server side alone keeps them.
namespace ReportingRollupAccessRules {

void registerIn(CloudServerModule &module, const QString &rootUserEmail);

} // namespace ReportingRollupAccessRules

} // namespace quorvalin
