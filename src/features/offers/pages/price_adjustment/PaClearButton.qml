import QtQuick
import Quorvalin

// The cross that empties an amount field; it never takes the keyboard focus.
Item {
    id: button

    property bool isDark: false
    property var tapAction: null

    readonly property var colors: MosaroColorTokens.resolve(isDark)

    implicitWidth: 32
    implicitHeight: 32
    Accessible.role: Accessible.Button
    Accessible.name: LabelTranslation.translate("clear")

    AppFontIcon {
        anchors.centerIn: parent
        glyph: AppIcons.clear
        size: 18
        color: button.colors.textMuted
    }
    // A mouse area, not a tap handler: the text field beside it would take the press's grab.
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: if (typeof button.tapAction === "function") button.tapAction()
    }
}
