import QtQuick
import Quorvalin

// The volume in cubic metres, the litres in parentheses and, for an official project, the
// badge: one line that wraps when narrow.
Flow {
    id: header

    property bool isDark: false
    property string volumeText
    property string litresText
    property bool isOfficial: false

    readonly property var colors: MosaroColorTokens.resolve(isDark)

    objectName: "compactVolumeHeader"
    spacing: 8

    Text {
        objectName: "volumeText"
        text: header.volumeText + " m³"
        color: header.colors.textPrimary
        font.pixelSize: 26
        font.weight: Font.Bold
    }
    Text {
        objectName: "litresText"
        text: "(" + header.litresText + " " + LabelTranslation.translate("liters_unit") + ")"
        color: header.colors.textMuted
        font.pixelSize: 26
        font.weight: Font.Light
    }
    Item {
        visible: header.isOfficial
        width: badge.implicitWidth
        height: 34

        CompactVolumeOfficialBadge {
            id: badge
            anchors.verticalCenter: parent.verticalCenter
            isDark: header.isDark
        }
    }
}
