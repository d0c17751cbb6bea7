import QtQuick
import Quorvalin

// "Official" in a small red rounded box.
Rectangle {
    id: badge

    property bool isDark: false

    readonly property var colors: MosaroColorTokens.resolve(isDark)

    objectName: "compactVolumeOfficialBadge"
    implicitWidth: Math.ceil(label.implicitWidth) + 2 * 8
    implicitHeight: Math.ceil(label.implicitHeight) + 2 * 3
    radius: 6
    color: colors.dangerSoft
    border.width: 1
    border.color: Qt.rgba(colors.danger.r, colors.danger.g, colors.danger.b, 0.5)

    Text {
        id: label
        anchors.centerIn: parent
        text: LabelTranslation.translate("status_official")
        color: badge.colors.danger
        font.pixelSize: 11
        font.weight: Font.DemiBold
    }
}
