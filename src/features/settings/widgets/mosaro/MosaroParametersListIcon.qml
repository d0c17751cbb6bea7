import QtQuick
import Quorvalin

// The icon tile that leads the list entries of the parameters pages: 36 square, radius 10,
// the soft accent with the list icon (18) in the accent colour.
Rectangle {
    id: root

    property bool isDark: false

    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    implicitWidth: 36
    implicitHeight: 36
    radius: 10
    color: tokens.accentSoft

    AppFontIcon {
        anchors.centerIn: parent
        glyph: AppIcons.listBulleted
        size: 18
        color: root.tokens.accent
    }
}
