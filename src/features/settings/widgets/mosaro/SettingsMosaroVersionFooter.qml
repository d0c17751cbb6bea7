import QtQuick
import Quorvalin

// The version line under the settings menu: the brand icon and "Quorvalin 1.4.0 (523)".
Item {
    id: footer

    property bool isDark: false
    property string label
    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    objectName: "settingsVersionFooter"
    implicitHeight: 48

    Row {
        anchors.centerIn: parent
        spacing: 8

        AppBrandIcon {
            anchors.verticalCenter: parent.verticalCenter
            size: 16
        }
        Text {
            objectName: "versionLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: footer.label
            textFormat: Text.PlainText
            color: footer.tokens.textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 12
        }
    }
}
