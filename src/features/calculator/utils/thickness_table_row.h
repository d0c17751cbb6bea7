#pragma once

#include "features/calculator/models/thickness_component_target.h"

#include <QString>

namespace quorvalin {

// One component of the sheet thickness list: its name, how many parts it has, the thickness it
// is made of (the user's choice when there is one) and which component it is.
struct ThicknessTableRow {
    QString label;
    QString quantityText;
    double thicknessMm = 0;
    ThicknessComponentTarget target = ThicknessComponentTarget::roof();

    bool operator==(const ThicknessTableRow &other) const = default;
};

} // namespace quorvalin
