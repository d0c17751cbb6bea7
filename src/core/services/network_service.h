#pragma once

#include <QCoroTask>

namespace quorvalin {

// Whether the internet can be reached now, without asking the cloud: the test before an
// outside fetch such as the exchange rates.
namespace NetworkService {

QCoro::Task<bool> isConnected();

} // namespace NetworkService

} // namespace quorvalin
