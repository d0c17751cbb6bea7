import QtQuick
import Quorvalin

// Stands in for the legend until the charts land: dots and labels in a flow.
Flow {
    property var entries: []
    property int columns: 0
    property bool isDark: false
    spacing: 12
    Repeater {
        model: parent.entries
        Row {
            required property var modelData
            spacing: 6
            Rectangle { width: 10; height: 10; radius: 5; color: modelData.color; anchors.verticalCenter: parent.verticalCenter }
            Text { text: modelData.label; font.pixelSize: 12; color: MosaroColorTokens.resolve(isDark).textMuted }
        }
    }
}
