#pragma once

#include "features/orders/models/order_list_status_filter.h"

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <initializer_list>

namespace quorvalin {

// A non-empty set of the five statuses the orders list shows. Immutable.
class OrderListStatusFilterSelection {
public:
    // Everything selected, as a new list starts.
    OrderListStatusFilterSelection() : m_bits(0b11111) {}
    static OrderListStatusFilterSelection all();
    static OrderListStatusFilterSelection only(OrderListStatusFilter status);
    // The statuses given; none of the five (or only All) gives all.
    static OrderListStatusFilterSelection of(std::initializer_list<OrderListStatusFilter> statuses);
    // The selection of bits(); bits of no status are dropped, and none left gives all.
    static OrderListStatusFilterSelection fromBits(int bits);

    bool contains(OrderListStatusFilter status) const;
    bool isAllSelected() const;
    int count() const;
    // All selects everything; a status while everything is selected selects it alone; the only
    // selected status stays; otherwise the status is removed or added.
    OrderListStatusFilterSelection toggle(OrderListStatusFilter status) const;
    // "All", or the selected statuses' labels in declaration order joined by ", ".
    QString summaryLabel() const;
    // One bit per status in declaration order (pending approval lowest).
    std::uint8_t bits() const { return m_bits; }

    bool operator==(const OrderListStatusFilterSelection &other) const = default;

private:
    explicit OrderListStatusFilterSelection(std::uint8_t bits) : m_bits(bits) {}

    std::uint8_t m_bits;
};

size_t qHash(const OrderListStatusFilterSelection &selection, size_t seed = 0) noexcept;

} // namespace quorvalin
