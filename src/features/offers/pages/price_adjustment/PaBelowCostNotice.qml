import QtQuick
import Quorvalin

// The below-cost warning on a light red ground: icon and text, 11 px bold in the warning colour.
// The banner under the cards draws it with a border and 10 px corners, the price card's row
// without a border and with 8 px corners.
Rectangle {
    id: notice

    property bool isDark: false
    property bool bordered: false

    readonly property var colors: MosaroColorTokens.resolve(isDark)

    implicitHeight: Math.max(icon.size, message.implicitHeight) + 20
    radius: bordered ? 10 : 8
    color: colors.dangerSoft
    border.width: bordered ? 1 : 0
    border.color: colors.danger

    AppFontIcon {
        id: icon
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        glyph: AppIcons.warning
        size: 18
        color: notice.colors.danger
    }
    Text {
        id: message
        anchors.left: icon.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        wrapMode: Text.WordWrap
        text: LabelTranslation.translate("price_below_cost_warning")
        font.pixelSize: 11
        font.bold: true
        color: notice.colors.danger
    }
}
