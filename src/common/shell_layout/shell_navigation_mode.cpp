/*
 * Turns each navigation mode into the fixed horizontal room its chrome takes, which is none for
 * the bottom dock.
 */
#include "common/shell_layout/shell_navigation_mode.h"

namespace quorvalin::ShellNavigationMode {

double chromeWidth(Mode mode)
{
    switch (mode) {
    case PhoneBottomDock:
        return 0;
    case PhoneLandscapeLeftRail:
        return 72;
    case FoldRightRail:
        return 80;
    case TabletLeftRail:
    case DesktopSidebar:
        return 200;
    }
    // Reached only by a value outside the enum, which then takes no room.
    return 0;
}

} // namespace quorvalin::ShellNavigationMode
