#pragma once

#include <QStringList>

namespace quorvalin {

// The interface font families that ship as assets (assets/fonts).
namespace BundledFonts {

// Adds every TrueType file under assets/fonts to the application's fonts, once; returns the
// families that are available afterwards. A missing or broken file is skipped with a debug line.
QStringList loadAll();

} // namespace BundledFonts

} // namespace quorvalin
