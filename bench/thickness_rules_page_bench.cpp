#include "core/stores/app_settings.h"
#include "features/settings/pages/parameters_thickness_rules_page/parameters_thickness_rules_page_state.h"

#include <benchmark/benchmark.h>

using namespace quorvalin;

namespace {

// Opening the sheet thickness page: its parameters controller, the texts of both materials and
// the baseline.
void BM_ThicknessPageOpen(benchmark::State &state)
{
    for (auto _ : state) {
        ParametersThicknessRulesPageState page(AppSettings::instance(), SettingsSaveFlow::Effects());
        benchmark::DoNotOptimize(page.canSave());
    }
}
BENCHMARK(BM_ThicknessPageOpen)->Unit(benchmark::kMicrosecond);

// One recipe value changed: both profiles rebuilt from their texts, the drafts and slots
// updated, the save and reset checks.
void BM_ThicknessPageFieldChange(benchmark::State &state)
{
    ParametersThicknessRulesPageState page(AppSettings::instance(), SettingsSaveFlow::Effects());
    bool thicker = true;
    for (auto _ : state) {
        page.applyVolumeAwareSlot(QStringLiteral("post"), VolumeAwareThickness::fixed(thicker ? 2.5 : 2.0));
        thicker = !thicker;
        benchmark::DoNotOptimize(page.canSave());
    }
}
BENCHMARK(BM_ThicknessPageFieldChange)->Unit(benchmark::kMicrosecond);

// The shown material back to its defaults.
void BM_ThicknessPageReset(benchmark::State &state)
{
    ParametersThicknessRulesPageState page(AppSettings::instance(), SettingsSaveFlow::Effects());
    for (auto _ : state) {
        page.resetCurrentMaterialToDefaults();
        benchmark::DoNotOptimize(page.canResetCurrentMaterialToDefaults());
    }
}
BENCHMARK(BM_ThicknessPageReset)->Unit(benchmark::kMicrosecond);

} // namespace
