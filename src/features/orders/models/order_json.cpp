// STUB: owned by the records engineer, who replaces this file whole.
#include "features/orders/models/order_json.h"

#include <stdexcept>

namespace quorvalin {

CloudMap OrderJson::toJson(const Order &order)
{
    return CloudMap{{QStringLiteral("id"), CloudValue(order.id())}};
}

Order OrderJson::fromJson(const CloudMap &)
{
    throw std::runtime_error("order reader not built yet");
}

} // namespace quorvalin
