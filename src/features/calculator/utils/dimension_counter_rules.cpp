/*
 * Steps one tank axis through its allowed sizes and writes its summary line. Each step takes a
 * value and returns the new one, unchanged when the step is not possible, so the caller must store
 * the result. The maximum is passed in, and for the height it depends on the half layer.
 */
#include "features/calculator/utils/dimension_counter_rules.h"

#include "core/utils/locale_number_helper.h"

#include <algorithm>

namespace quorvalin::DimensionCounterRules {

int maxFull(bool isHeight, bool half)
{
    if (!isHeight)
        return kHorizontalMaxFull;
    return half ? kHeightMaxFull - 1 : kHeightMaxFull;
}

int minFull(bool isHeight)
{
    return isHeight ? 1 : 0;
}

DimensionCounterValue increment(DimensionCounterValue value, bool isHeight, int max)
{
    // 3.5 layers step to 4 whole ones, past the maximum of 3 that the half layer sets.
    if (isHeight && value.full == kHeightMaxFull - 1 && value.half)
        return {kHeightMaxFull, false};
    if (value.full >= max)
        return value;
    ++value.full;
    // For the height, max is 3 while the half layer is on. Comparing with it would turn 2.5 into 3
    // instead of 3.5, hence the fixed limit. On length and width 19.5 becomes 20, as 20.5 would
    // exceed the range.
    const bool atTop = isHeight ? value.full == kHeightMaxFull : value.full == max;
    if (atTop && value.half)
        value.half = false;
    return value;
}

DimensionCounterValue decrement(DimensionCounterValue value, int minVal, bool isHeight)
{
    const int lowerBound = isHeight ? 1 : minVal;
    if (value.full <= lowerBound)
        return value;
    --value.full;
    // No full module left: the half module is what remains of the axis.
    if (value.full == 0)
        value.half = true;
    return value;
}

DimensionCounterValue halfToggle(DimensionCounterValue value, bool isHeight, int max)
{
    if (isHeight) {
        if (value.full < 1)
            return {1, false};
        if (value.half)
            return {value.full, false};
        // Four whole layers become 3.5, keeping the height within its limit.
        return {std::min(value.full, kHeightMaxFull - 1), true};
    }
    // A half module alone cannot lose its half.
    if (value.full == 0)
        return {0, true};
    if (value.half)
        return {value.full, false};
    // At the maximum a full module makes room for the half one: 20 becomes 19.5.
    return {value.full >= max ? max - 1 : value.full, true};
}

QString summary(const SummaryInput &input)
{
    const double metres = input.value.full * (input.moduleMm / 1000.0) + (input.value.half ? input.halfModuleMm / 1000.0 : 0.0);
    return summaryText(input.numberLanguage, input.value.modules(), metres, input.unitSingular, input.unitPlural);
}

QString summaryText(const QString &numberLanguage, double modules, double metres, const QString &unitSingular,
                    const QString &unitPlural)
{
    // The comparison is with exactly 1, so 0.5 takes the plural too.
    const bool plural = numberLanguage == QLatin1String("en") && modules != 1.0;
    return LocaleNumberHelper::format(numberLanguage, modules) + QLatin1Char(' ') + (plural ? unitPlural : unitSingular)
           + QStringLiteral(" (") + LocaleNumberHelper::format(numberLanguage, metres, 2) + QStringLiteral(" m)");
}

} // namespace quorvalin::DimensionCounterRules
