#pragma once

namespace quorvalin {

class AppSettings;

// The organisation's module sizes in mm that turn module counts into centimetres. Read from the
// settings at the moment of each computation, so a changed size changes every dimension at
// once. Weights do not use them.
struct TankModuleSizes {
    double fullModuleWidth = 1080;
    double fullModuleLength = 1080;
    double halfModuleWidth = 540;

    static TankModuleSizes fromSettings(const AppSettings &settings);
};

} // namespace quorvalin
