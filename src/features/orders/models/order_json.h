#pragma once

#include "features/orders/models/order.h"
#include "platform/cloud/cloud_map.h"

namespace quorvalin {

// The stored form of an order: one flat key map in a fixed key order, the same locally (as
// JSON text) and in the cloud (where the repository turns eight instants into timestamps).
// Dates are ISO-8601 text; a whole volume stays a real (12.0).
namespace OrderJson {

CloudMap toJson(const Order &order);
// The only reader of the stored form, legacy forms included. Throws (a format or type error
// naming the key) when a required key is missing or of the wrong kind, when an optional one
// holds the wrong kind, or when a date text does not read.
Order fromJson(const CloudMap &map);

} // namespace OrderJson

} // namespace quorvalin
