import QtQuick
import Quorvalin

// The kit's focus outline around its parent (or `target`, an item with the same origin), shown
// while the user has moved the focus to `focusItem` (the target unless set) with Tab or Backtab;
// a click does not show it.
Rectangle {
    id: outline

    property Item target: parent
    property Item focusItem: target
    // The corner radius of the outlined shape; the outline follows it at its spacing.
    property real targetRadius: 0
    property bool isDark: AppSettings.isDark
    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property bool shown: keyboardFocus.shown

    objectName: "appFocusOutline"
    visible: shown
    x: -kit.focusOutlineSpacing
    y: -kit.focusOutlineSpacing
    width: (target ? target.width : 0) + 2 * kit.focusOutlineSpacing
    height: (target ? target.height : 0) + 2 * kit.focusOutlineSpacing
    z: 1000
    radius: targetRadius > 0 ? targetRadius + kit.focusOutlineSpacing : 0
    color: "transparent"
    border.width: kit.focusOutlineWidth
    border.color: kit.focusOutlineColor
    Accessible.ignored: true

    AppKeyboardFocus {
        id: keyboardFocus
        target: outline.focusItem
    }
}
