#pragma once

#include <QStringList>

namespace quorvalin {

// The interface font families that ship as assets (assets/fonts).
class BundledFonts {
public:
    // Adds every TrueType file under assets/fonts to the application's fonts, once; returns the
    // families that are available afterwards. A missing or broken file is skipped with a debug line.
    static QStringList loadAll();
};

} // namespace quorvalin
