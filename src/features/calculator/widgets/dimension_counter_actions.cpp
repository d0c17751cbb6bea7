/*
 * Carries out the taps on the dimension counters and supplies their limits and summary text. Each
 * tap reads the axis from the controller, lets DimensionCounterRules work out the new value, and
 * writes the result back. The overloads without a controller run the same steps on the shared
 * instance. The rules distinguish only height from the two horizontal axes, so length and width
 * share their limits.
 */
#include "features/calculator/widgets/dimension_counter_actions.h"

#include "core/utils/label_translation.h"
#include "features/calculator/controllers/tank_configurator_controller.h"
#include "features/calculator/utils/dimension_counter_rules.h"

namespace quorvalin {

namespace {

bool isHeightAxis(DimensionCounterActions::Axis axis)
{
    return axis == DimensionCounterActions::Height;
}

DimensionCounterValue readAxis(const TankConfiguratorController &controller, DimensionCounterActions::Axis axis)
{
    switch (axis) {
    case DimensionCounterActions::Length:
        return {controller.aFull(), controller.aHalf()};
    case DimensionCounterActions::Width:
        return {controller.bFull(), controller.bHalf()};
    case DimensionCounterActions::Height:
        return {controller.hFull(), controller.hHalf()};
    }
    // Reached only by a value outside the enum, which reads as a default-constructed counter;
    // writeAxis ignores such an axis.
    return {};
}

// Full count first, then the half flag: each write starts the controller's reset effects.
void writeAxis(TankConfiguratorController &controller, DimensionCounterActions::Axis axis, DimensionCounterValue value)
{
    switch (axis) {
    case DimensionCounterActions::Length:
        controller.setAFull(value.full);
        controller.setAHalf(value.half);
        return;
    case DimensionCounterActions::Width:
        controller.setBFull(value.full);
        controller.setBHalf(value.half);
        return;
    case DimensionCounterActions::Height:
        controller.setHFull(value.full);
        controller.setHHalf(value.half);
        return;
    }
}

} // namespace

void DimensionCounterActions::increment(TankConfiguratorController &controller, Axis axis)
{
    // Full count and half flag are read together before anything is written, so the rule works on
    // one consistent state even though the writes set off resets.
    const DimensionCounterValue value = readAxis(controller, axis);
    // The upper limit depends on the half flag, so it is looked up for the value as it stands.
    const int max = DimensionCounterRules::maxFull(isHeightAxis(axis), value.half);
    writeAxis(controller, axis, DimensionCounterRules::increment(value, isHeightAxis(axis), max));
}

void DimensionCounterActions::decrement(TankConfiguratorController &controller, Axis axis)
{
    const DimensionCounterValue value = readAxis(controller, axis);
    // Going down needs only the lower limit, which does not depend on the half flag.
    writeAxis(controller, axis,
              DimensionCounterRules::decrement(value, DimensionCounterRules::minFull(isHeightAxis(axis)), isHeightAxis(axis)));
}

void DimensionCounterActions::toggleHalf(TankConfiguratorController &controller, Axis axis)
{
    const DimensionCounterValue value = readAxis(controller, axis);
    // The limit is taken for the half flag as it was before the toggle; halfToggle receives both
    // and decides the outcome.
    const int max = DimensionCounterRules::maxFull(isHeightAxis(axis), value.half);
    writeAxis(controller, axis, DimensionCounterRules::halfToggle(value, isHeightAxis(axis), max));
}

void DimensionCounterActions::increment(Axis axis)
{
    // Resolves to the overload that takes a controller, so both forms share one implementation.
    increment(TankConfiguratorController::instance(), axis);
}

void DimensionCounterActions::decrement(Axis axis)
{
    decrement(TankConfiguratorController::instance(), axis);
}

void DimensionCounterActions::toggleHalf(Axis axis)
{
    toggleHalf(TankConfiguratorController::instance(), axis);
}

int DimensionCounterActions::maxFull(Axis axis, bool half)
{
    return DimensionCounterRules::maxFull(isHeightAxis(axis), half);
}

int DimensionCounterActions::minFull(Axis axis)
{
    return DimensionCounterRules::minFull(isHeightAxis(axis));
}

QString DimensionCounterActions::summary(Axis axis, int full, bool half, const QString &numberLanguage,
                                         const QString & /*interfaceLanguage: only for the caller's binding*/,
                                         double fullModuleWidth, double fullModuleLength, double halfModuleWidth)
{
    // For height the module size is the full module's length, for the other axes its width. The
    // half module size is the same for all three. The unit words are looked up at each call, which
    // is why a binding must also depend on the interface language.
    const DimensionCounterRules::SummaryInput input{
        .value = {full, half},
        .numberLanguage = numberLanguage,
        .moduleMm = isHeightAxis(axis) ? fullModuleLength : fullModuleWidth,
        .halfModuleMm = halfModuleWidth,
        .unitSingular = LabelTranslation::translate(QStringLiteral("module_unit")),
        .unitPlural = LabelTranslation::translate(QStringLiteral("module_unit_plural")),
    };
    return DimensionCounterRules::summary(input);
}

} // namespace quorvalin
