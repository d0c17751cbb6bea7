#pragma once

#include "features/orders/models/order.h"

#include <QString>

#include <array>

namespace quorvalin {

// The text search of the orders list: a candidate matches when its normalised text contains the
// normalised query, or, for a query holding digits, when its digits contain the query's digits
// (a phone typed with blanks or brackets). Compared literally, no pattern syntax.
namespace OrderSearchFilter {

// The searched texts of one order, normalised once; the list keeps one per order.
struct Prepared {
    static constexpr int kFieldCount = 9;
    // customerTitle, city, contactName, contactPhone, sourceOfferNumber, material, specialNotes,
    // and, with a work-order number, the number and its localised label.
    std::array<QString, kFieldCount> texts;
    std::array<QString, kFieldCount> digits;
    std::array<bool, kFieldCount> present{};
};

struct Query {
    QString text;
    QString digits;
    bool matchesEverything() const { return text.isEmpty(); }
};

Prepared prepare(const Order &order);
Query prepareQuery(const QString &query);
bool matches(const Prepared &prepared, const Query &query);
bool matches(const Order &order, const QString &query);

} // namespace OrderSearchFilter

} // namespace quorvalin
