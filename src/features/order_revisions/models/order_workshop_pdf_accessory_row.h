#pragma once

#include <QString>

namespace quorvalin {

// A row of the work order's gasket or accessory table. All texts, ready to print.
struct OrderWorkshopPdfAccessoryRow {
    QString label;
    QString quantityText;
    QString unitLabel;

    bool operator==(const OrderWorkshopPdfAccessoryRow &) const = default;
};

} // namespace quorvalin
