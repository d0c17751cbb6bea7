#pragma once

#include "common/shell_layout/shell_navigation_mode.h"

#include <QString>

namespace quorvalin {

// The root view of each shell tab for the window class: the phone page, or the tab's composition
// for the fold, tablet and desktop modes. Each composition is its own view, so a change of window
// class replaces the tab's root and its view state starts over (the list controllers keep data).
namespace MosaroShellTabHost {

// The root view's type name; an unknown tab gives an empty name.
QString rootViewOf(int tabId, bool multiPane, ShellNavigationMode::Mode mode);

} // namespace MosaroShellTabHost

} // namespace quorvalin
