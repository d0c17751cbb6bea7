import QtQuick
import Quorvalin

// Stands in for a tab's root page until its feature provides one: the tab's translated title.
Item {
    id: placeholder

    property int tabId: -1
    property string labelKey
    property bool isDark: false
    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    objectName: "appShellTabPlaceholder" + tabId

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 24
        spacing: 6

        Text {
            objectName: "placeholderCaption"
            width: parent.width
            text: placeholder.labelKey ? LabelTranslation.translateUpper(placeholder.labelKey) : ""
            color: placeholder.tokens.textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 12
            font.weight: Font.DemiBold
            font.capitalization: Font.MixedCase
            elide: Text.ElideRight
        }

        Text {
            objectName: "placeholderTitle"
            width: parent.width
            text: placeholder.labelKey ? LabelTranslation.translate(placeholder.labelKey) : ""
            color: placeholder.tokens.textPrimary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 28
            font.weight: Font.Bold
            elide: Text.ElideRight
        }
    }
}
