import QtQuick
import Quorvalin

// The placeholder of a labelled text area: a label bar of 30 % of the width over a 96-high block.
Column {
    id: root

    property bool isDark: false

    spacing: 8

    Item {
        width: root.width
        height: 12 + 10

        GradientSkeletonBlock {
            objectName: "textAreaLabelBar"
            y: 10
            isDark: root.isDark
            blockWidth: root.width * 0.3
            blockHeight: 12
        }
    }
    GradientSkeletonBlock {
        objectName: "textAreaBlock"
        isDark: root.isDark
        blockWidth: root.width
        blockHeight: 96
        cornerRadius: 12
    }
}
