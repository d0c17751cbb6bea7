/*
 * Compares a tank's module counts with fixed limits and collects one translated message for each
 * broken rule, so an empty list means the tank passes. The rules form two groups: limits on single
 * dimensions, and height against footprint. The footprint rules are predicates used by both the
 * yes/no check and the message list, which keeps the two in agreement.
 */
#include "features/calculator/services/tank_validator.h"

#include "core/utils/fixed_point_text.h"
#include "core/utils/label_translation.h"

namespace quorvalin {

namespace {

constexpr double kTankValidatorMaxHeight = 4.0;
constexpr double kTankValidatorMaxHeightWithHalf = 3.5;
constexpr double kTankValidatorMaxSide = 30.0;

QString tankValidatorLimitMessage(const char *key, double limit, int fractionDigits)
{
    // Translated first and filled in afterwards, so each language places the number itself. One
    // fraction digit keeps the half in 3.5.
    return translate(QString::fromLatin1(key))
        .replace(QStringLiteral("{limit}"), FixedPointText::format(limit, fractionDigits));
}

bool tankValidatorTallOnNarrow(const TankModuleCounts &tank)
{
    // One narrow side is enough: 3.5 high on 1.5 by 5 matches, while exactly 3 high does not.
    return tank.heightModules() > 3 && (tank.lengthModules() < 2 || tank.widthModules() < 2);
}

bool tankValidatorRaisedOnTiny(const TankModuleCounts &tank)
{
    // Can hold together with the rule above: 3.5 high on 0.5 by 5 gives both messages.
    return tank.heightModules() > 1 && (tank.lengthModules() < 1 || tank.widthModules() < 1);
}

} // namespace

QStringList TankValidator::validateWithoutHeightArea(const TankModuleCounts &tank) const
{
    QStringList messages;
    const double height = tank.heightModules();
    // hHalf picks the limit, so at most one height message appears: height 4 passes with 0 but not
    // with 1.
    if (tank.hHalf == 0 && height > kTankValidatorMaxHeight)
        messages.append(tankValidatorLimitMessage("err_height_limit", kTankValidatorMaxHeight, 0));
    if (tank.hHalf == 1 && height > kTankValidatorMaxHeightWithHalf)
        messages.append(tankValidatorLimitMessage("err_height_limit_half", kTankValidatorMaxHeightWithHalf, 1));
    if (tank.lengthModules() > kTankValidatorMaxSide)
        messages.append(tankValidatorLimitMessage("err_length_limit", kTankValidatorMaxSide, 0));
    if (tank.widthModules() > kTankValidatorMaxSide)
        messages.append(tankValidatorLimitMessage("err_width_limit", kTankValidatorMaxSide, 0));
    if (tank.lengthModules() < 0.5 || tank.widthModules() < 0.5)
        messages.append(translate(QStringLiteral("err_min_footprint")));
    if (height < 1)
        messages.append(translate(QStringLiteral("err_min_height")));
    return messages;
}

QStringList TankValidator::validate(const TankModuleCounts &tank) const
{
    return validateWithoutHeightArea(tank) + heightAreaMessages(tank);
}

bool TankValidator::hasHeightAreaError(const TankModuleCounts &tank)
{
    return tankValidatorTallOnNarrow(tank) || tankValidatorRaisedOnTiny(tank);
}

QStringList TankValidator::heightAreaMessages(const TankModuleCounts &tank)
{
    QStringList messages;
    if (tankValidatorTallOnNarrow(tank))
        messages.append(translate(QStringLiteral("err_height_3_footprint")));
    if (tankValidatorRaisedOnTiny(tank))
        messages.append(translate(QStringLiteral("err_height_1_footprint")));
    return messages;
}

} // namespace quorvalin
