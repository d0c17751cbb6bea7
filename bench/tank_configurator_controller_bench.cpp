/*
 * Measures how long the tank configurator controller takes to answer one input change, with no
 * user set and preferences held in memory. The controller is built once, and each pass changes one
 * input and reads the results back. State therefore carries over from pass to pass.
 */
#include "core/stores/app_settings.h"
#include "features/calculator/controllers/tank_configurator_controller.h"
#include "features/calculator/services/tank_configurator_preferences_service.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"

#include <QProperty>

#include <benchmark/benchmark.h>

#include <memory>

using namespace quorvalin;

namespace {

// One change in the configurator and everything a priced screen reads after it. Changes
// alternate between the length (which also resets the price adjustments) and the discount.
void BM_TankConfiguratorRecomputeAfterChange(benchmark::State &state)
{
    // Left at its null default, so the controller runs without a user. Declared before the
    // controller, it outlives the binding to it.
    QProperty<std::shared_ptr<const AppUser>> user;
    PreferenceStore preferences(std::make_shared<MemoryPreferenceBackend>());
    const TankConfiguratorPreferencesService preferencesService(&preferences);
    TankConfiguratorController controller({.settings = &AppSettings::instance(),
                                           .currentUser = QBindable<std::shared_ptr<const AppUser>>(&user),
                                           .preferences = &preferencesService});
    controller.setBFull(4);
    controller.setHFull(3);
    controller.setAHalf(true);
    bool lengthChange = true;
    for (auto _ : state) {
        // Both branches choose the next value from the controller's current one. A discount
        // remembered here would go stale, because the length change in between resets the
        // adjustments.
        if (lengthChange)
            controller.setAFull(controller.aFull() == 5 ? 6 : 5);
        else
            controller.setDiscountPercent(controller.discountPercent() == 5 ? 10 : 5);
        lengthChange = !lengthChange;
        // The reads belong inside the loop: work the controller might put off until a value is
        // asked for is then counted too.
        benchmark::DoNotOptimize(controller.totalCostTl());
        benchmark::DoNotOptimize(controller.finalPriceTl());
        benchmark::DoNotOptimize(controller.displayPriceExclVat());
        benchmark::DoNotOptimize(controller.displayPriceInclVat());
        benchmark::DoNotOptimize(controller.effectiveThicknessSnapshot());
    }
}
BENCHMARK(BM_TankConfiguratorRecomputeAfterChange);

} // namespace
