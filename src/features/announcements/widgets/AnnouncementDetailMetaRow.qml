import QtQuick
import Quorvalin

// A label in a 120 px column beside its value, aligned at the top.
Item {
    id: metaRow

    property bool isDark: false
    property string label
    property string value
    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    objectName: "announcementDetailMetaRow"
    implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight) + 8

    Text {
        id: labelText
        y: 4
        width: 120
        text: metaRow.label
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: metaRow.tokens.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
    }
    Text {
        id: valueText
        objectName: "announcementDetailMetaRowValue"
        x: 120
        y: 4
        width: Math.max(0, metaRow.width - 120)
        text: metaRow.value
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: metaRow.tokens.textPrimary
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
    }
}
