/*
 * Computes an order's tank size in centimetres from its full and half module counts, and in metres
 * from those or from a legacy record. The centimetre functions ignore legacy values; the metre
 * functions choose between the two sources. Module sizes are read from the shared settings on each
 * call, so a changed setting changes the size of existing orders too. A separate conversion hands
 * the counts to the calculator's model.
 */
#include "features/orders/utils/order_tank_dimensions.h"

#include "core/stores/app_settings.h"

namespace quorvalin::OrderTankDimensions {

double lengthCmFromModules(std::int64_t fullCount, std::int64_t halfCount)
{
    const AppSettings &settings = AppSettings::instance();
    // Dividing by 10 turns millimetres into centimetres: with widths of 1000 and 500, 2 full and 1
    // half give 200 + 50 = 250.
    return double(fullCount) * settings.fullModuleWidth() / 10 + double(halfCount) * settings.halfModuleWidth() / 10;
}

double heightCmFromModules(std::int64_t fullCount, std::int64_t halfCount)
{
    const AppSettings &settings = AppSettings::instance();
    // Full modules count by their length here, not their width as in lengthCmFromModules; half
    // modules add their width in both.
    return double(fullCount) * settings.fullModuleLength() / 10 + double(halfCount) * settings.halfModuleWidth() / 10;
}

double lengthCm(const Order &order)
{
    return lengthCmFromModules(order.aFull(), order.aHalf());
}

double widthCm(const Order &order)
{
    // The B axis is laid out like the A axis, so it shares the length formula.
    return lengthCmFromModules(order.bFull(), order.bHalf());
}

double heightCm(const Order &order)
{
    return heightCmFromModules(order.hFull(), order.hHalf());
}

double lengthM(const Order &order)
{
    // A legacy record without a length gives 0, which formatSizeM treats as no size.
    return order.hasModuleConfiguration() ? lengthCm(order) / 100 : order.legacyLengthM().value_or(0);
}

double widthM(const Order &order)
{
    return order.hasModuleConfiguration() ? widthCm(order) / 100 : order.legacyWidthM().value_or(0);
}

double heightM(const Order &order)
{
    return order.hasModuleConfiguration() ? heightCm(order) / 100 : order.legacyHeightM().value_or(0);
}

TankParametersModel toTankParameters(const Order &order)
{
    TankParametersModel::Fields fields;
    // Narrows a 64-bit count, so the counts must fit an int.
    fields.aFull = int(order.aFull());
    fields.bFull = int(order.bFull());
    fields.hFull = int(order.hFull());
    // The calculator's half fields take 0 or 1: a half count of 2 becomes 1 here, while lengthCm
    // would count both halves.
    fields.aHalf = order.aHalf() >= 1 ? 1 : 0;
    fields.bHalf = order.bHalf() >= 1 ? 1 : 0;
    fields.hHalf = order.hHalf() >= 1 ? 1 : 0;
    fields.isOfficial = order.isOfficial();
    fields.isStainless = order.isStainless();
    return TankParametersModel(fields);
}

} // namespace quorvalin::OrderTankDimensions
