#pragma once

#include "features/calculator/models/tank_parameters_model.h"
#include "features/orders/models/order.h"

#include <cstdint>

namespace quorvalin {

// An order's tank size from its module counts (module sizes from the settings at each call),
// or from the metres of a legacy record.
namespace OrderTankDimensions {

double lengthCmFromModules(std::int64_t fullCount, std::int64_t halfCount);
double heightCmFromModules(std::int64_t fullCount, std::int64_t halfCount);
double lengthCm(const Order &order);
double widthCm(const Order &order);
double heightCm(const Order &order);
double lengthM(const Order &order);
double widthM(const Order &order);
double heightM(const Order &order);
TankParametersModel toTankParameters(const Order &order);

} // namespace OrderTankDimensions

} // namespace quorvalin
