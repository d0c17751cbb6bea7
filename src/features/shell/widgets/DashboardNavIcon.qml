import QtQuick
import Quorvalin

// One navigation entry's icon: the filled glyph when selected, the outline glyph otherwise.
AppFontIcon {
    // A dashboardNavDestination (or an object with the same fields).
    property var destination
    property bool selected: false

    glyph: destination ? (selected ? destination.selectedIcon : destination.unselectedIcon) : ""
}
