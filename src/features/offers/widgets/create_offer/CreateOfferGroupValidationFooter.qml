import QtQuick
import Quorvalin

// Up to three error lines under the customer fields, while the form shows its errors. Without
// a message it takes no space.
Column {
    id: footer

    property bool shown: false
    property var messages: []

    readonly property bool hasMessages: shown && messages.length > 0

    visible: hasMessages
    height: hasMessages ? implicitHeight : 0
    topPadding: 6
    spacing: 2

    Repeater {
        model: footer.hasMessages ? footer.messages : []
        Text {
            objectName: "createOfferFooterMessage"
            width: footer.width
            wrapMode: Text.WordWrap
            text: modelData
            color: "#DC2626"
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 10
        }
    }
}
