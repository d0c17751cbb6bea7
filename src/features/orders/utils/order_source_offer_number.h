#pragma once

#include <QString>

namespace quorvalin {

namespace OrderSourceOfferNumber {

// The offer number, "-" and the unit index when the offer has more than one unit.
QString forUnit(const QString &offerNumber, int offerQuantity, int unitIndex);

} // namespace OrderSourceOfferNumber

} // namespace quorvalin
