#pragma once

#include <QString>

namespace quorvalin {

// One day of the month grid.
struct AssemblyPlanMonthGridCell {
    QString dateKey;
    // The day lies inside the shown month.
    bool inMonth = false;

    bool operator==(const AssemblyPlanMonthGridCell &other) const = default;
};

} // namespace quorvalin
