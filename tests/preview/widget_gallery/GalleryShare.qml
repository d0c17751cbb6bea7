import QtQuick
import QtQuick.Layouts
import Quorvalin

// The price page's share tile, idle and (the same tile) busy, and the share picture's content as
// it is captured: the card stack in light colours at 360 wide, whatever the gallery's theme.
Item {
    id: gallery

    property bool dark: false
    readonly property var kit: dark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light

    implicitHeight: column.implicitHeight + 32

    component Caption: Text {
        color: gallery.kit.colors.mutedForeground
        font: gallery.kit.typography.xs.font
    }

    ColumnLayout {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 12

        Caption { text: "Share price tile" }
        ConfiguratorSharePriceButton {
            Layout.fillWidth: true
            Layout.maximumWidth: 420
            isDark: gallery.dark
        }
        Caption { text: "While a share runs" }
        MosaroShortcutTile {
            Layout.fillWidth: true
            Layout.maximumWidth: 420
            isDark: gallery.dark
            icon: AppIcons.share
            title: LabelTranslation.translate("price_share_button")
            busy: true
            tapAction: function () {}
        }
        Caption { text: "Share picture content (light in every theme)" }
        ConfiguratorShareCaptureContent {
            Layout.preferredWidth: 360
            Layout.preferredHeight: implicitHeight
            ConfiguratorShareCardStack {}
        }
    }
}
