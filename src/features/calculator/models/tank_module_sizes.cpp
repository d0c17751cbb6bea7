/*
 * Copies the three module sizes out of the settings into a plain value, so later settings changes
 * do not alter it.
 */
#include "features/calculator/models/tank_module_sizes.h"

#include "core/stores/app_settings.h"

namespace quorvalin {

TankModuleSizes TankModuleSizes::fromSettings(const AppSettings &settings)
{
    return TankModuleSizes{.fullModuleWidth = settings.fullModuleWidth(),
                           .fullModuleLength = settings.fullModuleLength(),
                           .halfModuleWidth = settings.halfModuleWidth()};
}

} // namespace quorvalin
