import QtQuick
import Quorvalin

// The number of records beside a list's search field: the digits (15, medium) centred in a box
// at least 44 wide with 12 px at either side, as high as its parent makes it.
Rectangle {
    id: box

    property int count: 0
    property bool isDark: false

    readonly property var colors: MosaroColorTokens.resolve(isDark)

    implicitWidth: MosaroListCountBoxLayout.widthFor(digits.implicitWidth)
    implicitHeight: 44
    radius: 12
    color: colors.card
    border.width: 0.5
    border.color: colors.outline

    Text {
        id: digits
        objectName: "countDigits"
        anchors.centerIn: parent
        text: String(box.count)
        textFormat: Text.PlainText
        color: box.colors.textPrimary
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 15
        font.weight: Font.Medium
    }
}
