import QtQuick
import Quorvalin

// The titled frame of a configurator card: a small upper-cased muted title line (with an
// optional element at its right end) above a rounded card that holds the content. Insets are
// objects {left, top, right, bottom}: replacingInsets wins over contentInsets, and neither
// given means 16 on every side. The height follows the content.
Item {
    id: panel

    property bool isDark: false
    property string titleKey
    default property alias content: holder.data
    property var contentInsets: null
    property var replacingInsets: null
    property Component trailing: null

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property var insets: replacingInsets ? replacingInsets
                                                  : contentInsets ? contentInsets
                                                                  : ({ left: 16, top: 16, right: 16, bottom: 16 })

    implicitWidth: Math.max(header.implicitWidth, holder.contentImplicitWidth + insets.left + insets.right)
    implicitHeight: header.height + card.height

    Item {
        id: header
        objectName: "panelHeader"
        width: panel.width
        height: Math.max(titleText.implicitHeight, trailingLoader.item ? trailingLoader.item.implicitHeight : 0) + 4 + 8
        implicitWidth: titleText.implicitWidth + 8 + (trailingLoader.item ? trailingLoader.item.implicitWidth + 8 : 0)

        Text {
            id: titleText
            objectName: "panelTitle"
            x: 4
            y: 4
            width: Math.max(0, header.width - 8 - (trailingLoader.item ? trailingLoader.item.width + 8 : 0))
            text: LabelTranslation.translateUpper(panel.titleKey)
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            color: panel.colors.textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 11
            font.weight: Font.DemiBold
            font.letterSpacing: 0.6
            font.capitalization: Font.MixedCase
        }
        Loader {
            id: trailingLoader
            objectName: "panelTrailing"
            active: panel.trailing !== null
            sourceComponent: panel.trailing
            anchors.right: parent.right
            anchors.rightMargin: 4
            y: 4 + (titleText.implicitHeight - (item ? item.implicitHeight : 0)) / 2
        }
    }

    Rectangle {
        id: card
        objectName: "panelCard"
        y: header.height
        width: panel.width
        height: holder.contentImplicitHeight + panel.insets.top + panel.insets.bottom
        radius: 18
        color: panel.colors.card
        border.width: 1
        border.color: panel.colors.border

        MosaroContentHolder {
            id: holder
            objectName: "panelContent"
            x: panel.insets.left
            y: panel.insets.top
            width: Math.max(0, card.width - panel.insets.left - panel.insets.right)
            height: Math.max(0, card.height - panel.insets.top - panel.insets.bottom)
        }
    }
}
