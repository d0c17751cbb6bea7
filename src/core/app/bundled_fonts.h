#pragma once

#include <QStringList>

namespace quorvalin {

// The interface font families that ship as assets (assets/fonts).
namespace BundledFonts {

// The colour emoji font of the desktop (Debian: fonts-noto-color-emoji). None of the interface
// fonts has emoji: without it an emoji typed into a field shows as an empty box.
inline constexpr char kEmojiFamily[] = "Noto Color Emoji";

// Adds every TrueType file under assets/fonts to the application's fonts, once; returns the
// families that are available afterwards. A missing or broken file is skipped with a debug line.
// Each of these families falls back to the emoji font for what it cannot draw.
QStringList loadAll();
// Starts reading and adding the files on a worker (the font database is thread-safe), so that
// the loadAll() of the first screen finds them added, or waits only for the rest.
void startLoading();

} // namespace BundledFonts

} // namespace quorvalin
