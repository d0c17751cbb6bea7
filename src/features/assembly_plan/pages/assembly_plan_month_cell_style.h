#pragma once

#include <QString>

namespace quorvalin {

// The colours of one month-grid day as MosaroColorTokens role names ("white" for plain white):
// each of fill, texts and border takes the first case that matches.
namespace AssemblyPlanMonthCellStyle {

struct Inputs {
    bool selected = false;
    bool closed = false;
    bool today = false;
    bool weekend = false;
    bool hasEntries = false;
    bool delivered = false;
};

struct Roles {
    QString fill;
    QString dayText;
    QString countText;
    // Empty: no border.
    QString border;
};

Roles rolesFor(const Inputs &inputs);

} // namespace AssemblyPlanMonthCellStyle

} // namespace quorvalin
