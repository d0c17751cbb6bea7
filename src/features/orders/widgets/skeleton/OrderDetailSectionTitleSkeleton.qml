import QtQuick
import Quorvalin

// The placeholder of a section label: a 12-high bar of a fraction of the width, inside the
// label's own spacing so that the card below stands where the real one will.
Item {
    id: root

    property bool isDark: false
    property real widthFraction: 0.3

    implicitHeight: 18 + 12 + 8

    GradientSkeletonBlock {
        objectName: "sectionTitleBar"
        x: 8
        y: 18
        isDark: root.isDark
        blockWidth: Math.max(0, root.width - 16) * root.widthFraction
        blockHeight: 12
    }
}
