import QtQuick
import QtQuick.Layouts
import Quorvalin

// The isometric tank view at a few sizes of tank and of view, in the theme's dark mode, and one
// inside the share image's scope, which stays light whatever the mode.
Item {
    id: gallery

    property bool dark: false
    readonly property var colors: MosaroColorTokens.resolve(dark)
    readonly property var theme: dark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property bool twoColumns: grid.width >= 792

    implicitHeight: grid.implicitHeight + 48

    Component.onCompleted: AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light

    component Caption: Text {
        Layout.fillWidth: true
        color: gallery.colors.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
        elide: Text.ElideRight
    }

    component Card: Rectangle {
        default property alias content: inner.data
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        implicitHeight: inner.implicitHeight + 32
        radius: 18
        color: gallery.theme.colors.card
        border.width: 0.5
        border.color: gallery.theme.colors.border
        ColumnLayout {
            id: inner
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12
        }
    }

    GridLayout {
        id: grid
        x: 24
        y: 24
        width: gallery.width - 48
        columns: gallery.twoColumns ? 2 : 1
        columnSpacing: 16
        rowSpacing: 16

        Card {
            Caption { text: "2 × 2 × 2: pressed panels, one roof strip" }
            Tank3DVisualizer {
                Layout.fillWidth: true
                Layout.preferredHeight: 260
                widthModules: 2
                lengthModules: 2
                heightModules: 2
            }
        }

        Card {
            Caption { text: "2.5 × 3 × 2.5: half column and half top row" }
            Tank3DVisualizer {
                Layout.fillWidth: true
                Layout.preferredHeight: 260
                widthModules: 2.5
                lengthModules: 3
                heightModules: 2.5
            }
        }

        Card {
            Caption { text: "20 × 20 × 4 in a small view: flat panels" }
            Tank3DVisualizer {
                Layout.fillWidth: true
                Layout.preferredHeight: 160
                widthModules: 20
                lengthModules: 20
                heightModules: 4
            }
        }

        Card {
            Caption { text: "Share image scope: always light" }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 200
                radius: 12
                color: "#FFFFFF"
                ConfiguratorShareThemeScope {
                    anchors.fill: parent
                    Tank3DVisualizer {
                        anchors.fill: parent
                        widthModules: 3
                        lengthModules: 4
                        heightModules: 2
                    }
                }
            }
        }

        Card {
            Caption { text: "No height: nothing drawn" }
            Tank3DVisualizer {
                Layout.fillWidth: true
                Layout.preferredHeight: 0
                widthModules: 2
                lengthModules: 2
                heightModules: 2
            }
        }
    }
}
