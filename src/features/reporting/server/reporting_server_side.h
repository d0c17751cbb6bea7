#pragma once

#include <QString>

namespace quorvalin {

class CloudServerModule;

// The server side of reports in one registration: the triggers that keep the week and month
// roll-ups of every product root current as its quotes, orders and financial records change, and
// the access rules of the roll-ups.
namespace ReportingServerSide {

void registerIn(CloudServerModule &module, const QString &rootUserEmail);

} // namespace ReportingServerSide

} // namespace quorvalin
