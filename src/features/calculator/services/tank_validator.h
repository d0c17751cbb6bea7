#pragma once

#include "features/calculator/models/tank_module_counts.h"

#include <QStringList>

namespace quorvalin {

// Turns a tank's module counts into the translated messages of the size rules it breaks, in
// the current interface language. Holds no state.
class TankValidator {
public:
    // Height (full or with a half layer), length, width, minimum footprint and minimum height,
    // in this order; empty when the tank is within every limit.
    QStringList validateWithoutHeightArea(const TankModuleCounts &tank) const;
    // The size messages followed by the height-area messages (taller than 3 on less than 2x2,
    // then taller than 1 on less than 1x1).
    QStringList validate(const TankModuleCounts &tank) const;
    // A tall tank on a small footprint, which may topple.
    static bool hasHeightAreaError(const TankModuleCounts &tank);

    // The height-area messages alone, in the order validate() gives them.
    static QStringList heightAreaMessages(const TankModuleCounts &tank);
};

} // namespace quorvalin
