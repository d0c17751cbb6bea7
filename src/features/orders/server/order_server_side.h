#pragma once

#include <QString>

namespace quorvalin {

class CloudServerModule;

// The server side of orders in one registration: the access rules of orders and of their counters.
namespace OrderServerSide {

void registerIn(CloudServerModule &module, const QString &rootUserEmail);

} // namespace OrderServerSide

} // namespace quorvalin
