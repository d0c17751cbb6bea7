import QtQuick
import Quorvalin

// Two settings fields side by side, equally wide, 8 apart and aligned at their tops:
//   SettingsMosaroTwoColumnFields {
//       first: SettingsMosaroLabeledField { ... }
//       second: SettingsMosaroLabeledField { ... }
//   }
Item {
    id: pair

    property Item first: null
    property Item second: null
    readonly property real spacing: 8
    readonly property real columnWidth: Math.max(0, (width - spacing) / 2)

    function adopt(item, atEnd) {
        if (!item)
            return
        item.parent = pair
        item.y = 0
        item.width = Qt.binding(() => pair.columnWidth)
        // The first field stands at the start, on the right in a right-to-left layout.
        item.x = Qt.binding(() => atEnd !== pair.LayoutMirroring.enabled ? pair.columnWidth + pair.spacing : 0)
    }

    objectName: "settingsMosaroTwoColumnFields"
    implicitWidth: (first ? first.implicitWidth : 0) + spacing + (second ? second.implicitWidth : 0)
    implicitHeight: Math.max(first ? first.implicitHeight : 0, second ? second.implicitHeight : 0)

    onFirstChanged: adopt(first, false)
    onSecondChanged: adopt(second, true)
}
