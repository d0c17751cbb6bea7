#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// Which navigation chrome a window gets, from the narrowest to the widest. QML reads the values
// as ShellNavigationMode.DesktopSidebar and so on.
namespace ShellNavigationMode {
Q_NAMESPACE
QML_ELEMENT

enum Mode {
    // Narrow window: bottom dock.
    PhoneBottomDock = 0,
    // Phone held sideways: 72-wide rail at the leading edge.
    PhoneLandscapeLeftRail = 1,
    // Medium window or a window with a hinge: 80-wide labelled rail at the trailing edge.
    FoldRightRail = 2,
    // Wide window on a phone or tablet system: 200-wide sidebar.
    TabletLeftRail = 3,
    // Wide window on a desktop system: 200-wide sidebar.
    DesktopSidebar = 4,
};
Q_ENUM_NS(Mode)

// The width that the chrome takes from the window when panes measure their room.
double chromeWidth(Mode mode);

} // namespace ShellNavigationMode

} // namespace quorvalin
