import QtQuick
import QtQuick.Layouts
import Quorvalin
import QuorvalinPreview

// The configurator's controls and cards as a manager sees them with an overridden layer: the
// card frame, thickness table, installation space and currency selector of the card stack; the
// adaptive dimensions, material, installation and components cards; the override sheet's
// content; and a thickness table inside the share scope, light and plain in dark mode too.
Item {
    id: gallery

    property bool dark: false
    readonly property var colors: MosaroColorTokens.resolve(dark)

    implicitHeight: grid.implicitHeight + 48

    Component.onCompleted: {
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        PreviewFixtures.setManager(true)
        TankConfigController.hHalf = true
        // The second wall layer chosen by hand: its rows and the components card stand out.
        ThicknessOverrideSheet.choose(1, 1, 4.0)
    }

    component Caption: Text {
        Layout.fillWidth: true
        color: gallery.colors.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }

    component Pane: ColumnLayout {
        Layout.fillWidth: true
        // Equal columns whatever the cards' own widths.
        Layout.preferredWidth: 100
        Layout.alignment: Qt.AlignTop
        spacing: 10
    }

    GridLayout {
        id: grid
        x: 24
        y: 24
        width: gallery.width - 48
        columns: width >= 792 ? 2 : 1
        columnSpacing: 16
        rowSpacing: 16

        Pane {
            Caption { text: "Card frame: default insets, a trailing element" }
            TcDashboardPanel {
                Layout.fillWidth: true
                isDark: gallery.dark
                titleKey: "configurator_section_volume"
                trailing: Component {
                    Text {
                        text: "12.60 m³"
                        color: gallery.colors.accent
                        font.pixelSize: 12
                        font.weight: Font.Bold
                    }
                }
                Text {
                    text: "Content 16 from every edge"
                    color: gallery.colors.textPrimary
                    font.pixelSize: 13
                }
            }
            Caption { text: "Thickness table (manager, layer 2 overridden, reset shown)" }
            ThicknessTable { Layout.fillWidth: true }
            Caption { text: "Installation space" }
            InstallationSpaceCard { Layout.fillWidth: true }
            Caption { text: "Display currency" }
            ConfiguratorCurrencySelector { Layout.fillWidth: true }
            Caption { text: "Share scope: light and plain even in dark mode" }
            ConfiguratorShareThemeScope {
                Layout.fillWidth: true
                implicitHeight: sharedTable.implicitHeight + 24
                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    color: MosaroColorTokens.resolve(false).scaffold
                }
                ThicknessTable {
                    id: sharedTable
                    x: 12
                    y: 12
                    width: parent.width - 24
                    sharePreview: true
                }
            }
        }
        Pane {
            Caption { text: "Dimensions (A 2, B 2, H 2.5)" }
            MosaroConfiguratorDimensionsCard { Layout.fillWidth: true; isDark: gallery.dark }
            Caption { text: "Material and project status" }
            MosaroConfiguratorMaterialProjectCard { Layout.fillWidth: true; isDark: gallery.dark }
            Caption { text: "Installation" }
            MosaroConfiguratorInstallationCard { Layout.fillWidth: true; isDark: gallery.dark }
            Caption { text: "Components (highlighted while an override exists)" }
            MosaroConfiguratorComponentsCard { Layout.fillWidth: true; isDark: gallery.dark }
            Caption { text: "Override sheet content: 2.0 mm current among the stock" }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: sheetContent.implicitHeight + 32
                radius: 18
                color: gallery.colors.sheetSurface
                MosaroThicknessOverrideSheet {
                    id: sheetContent
                    x: 16
                    y: 16
                    width: parent.width - 32
                    isDark: gallery.dark
                    componentLabel: "2. Layer Modules"
                    targetKind: 1
                    layerIndex: 1
                    currentMm: 2.0
                    thicknesses: [1.5, 2.0, 3.0]
                }
            }
        }
    }
}
