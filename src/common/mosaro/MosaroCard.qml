import QtQuick
import Quorvalin

// A plain card: the card colour, corner radius 18, no border, no shadow; its content fills the
// width inside the padding (16 on every side unless given).
Rectangle {
    id: card

    property bool isDark: false
    property real leftPadding: 16
    property real topPadding: 16
    property real rightPadding: 16
    property real bottomPadding: 16
    default property alias content: holder.data

    implicitWidth: holder.contentImplicitWidth + leftPadding + rightPadding
    implicitHeight: holder.contentImplicitHeight + topPadding + bottomPadding
    radius: 18
    color: MosaroColorTokens.resolve(isDark).card

    MosaroContentHolder {
        id: holder
        x: card.leftPadding
        y: card.topPadding
        width: Math.max(0, card.width - card.leftPadding - card.rightPadding)
        height: Math.max(0, card.height - card.topPadding - card.bottomPadding)
    }
}
