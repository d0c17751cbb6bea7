// STUB: owned by the records engineer, who replaces this file whole.
#include "features/orders/utils/order_tank_dimensions.h"

namespace quorvalin::OrderTankDimensions {

double lengthCmFromModules(std::int64_t, std::int64_t) { return 0; }
double heightCmFromModules(std::int64_t, std::int64_t) { return 0; }
double lengthCm(const Order &) { return 0; }
double widthCm(const Order &) { return 0; }
double heightCm(const Order &) { return 0; }
double lengthM(const Order &) { return 0; }
double widthM(const Order &) { return 0; }
double heightM(const Order &) { return 0; }
TankParametersModel toTankParameters(const Order &) { return {}; }

} // namespace quorvalin::OrderTankDimensions
