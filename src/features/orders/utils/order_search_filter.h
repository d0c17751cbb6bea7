#pragma once

#include "common/utils/record_search_text.h"
#include "features/orders/models/order.h"

#include <QString>

namespace quorvalin {

// The text search of the orders list (RecordSearchText over the order's fields).
namespace OrderSearchFilter {

// The searched texts of one order, normalised once; the list keeps one per order.
// customerTitle, city, contactName, contactPhone, sourceOfferNumber, material, specialNotes,
// and, with a work-order number, the number and its localised label.
using Prepared = RecordSearchText::Texts;
using Query = RecordSearchText::Query;

Prepared prepare(const Order &order);
Query prepareQuery(const QString &query);
bool matches(const Prepared &prepared, const Query &query);
bool matches(const Order &order, const QString &query);

} // namespace OrderSearchFilter

} // namespace quorvalin
