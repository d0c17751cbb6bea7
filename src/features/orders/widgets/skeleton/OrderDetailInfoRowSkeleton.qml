import QtQuick
import Quorvalin

// The placeholder of one label and value row: a 108-wide label bar and a value bar of 42 % of
// the rest at the right edge, at least 40 high.
Item {
    id: root

    property bool isDark: false

    readonly property real sidePadding: 16
    readonly property real labelWidth: 108

    implicitHeight: Math.max(40, 12 + 2 * 12)

    GradientSkeletonBlock {
        objectName: "rowLabelBar"
        x: root.sidePadding
        anchors.verticalCenter: parent.verticalCenter
        isDark: root.isDark
        blockWidth: Math.min(root.labelWidth, Math.max(0, root.width - 2 * root.sidePadding))
        blockHeight: 12
    }
    GradientSkeletonBlock {
        objectName: "rowValueBar"
        x: root.width - root.sidePadding - width
        anchors.verticalCenter: parent.verticalCenter
        isDark: root.isDark
        blockWidth: Math.max(0, root.width - 2 * root.sidePadding - root.labelWidth) * 0.42
        blockHeight: 12
    }
}
