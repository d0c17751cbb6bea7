import QtQuick
import Quorvalin

// Review page for the frost grain and the edge layers: light appearance on the left, dark on
// the right. Each half: list rows under a top edge scrub (inset 24), a glass-like bar with the
// grain, a strip of bare grain over a mid grey and a bottom navigation fill (inset 48); the
// icon font's roles and the brand icon along the bar.
//   scripts/screenshot --page tests/preview/pages/FrostNoisePreview.qml --size 900x600
Row {
    id: root

    component Half: Item {
        id: half
        property bool isDark
        property color scaffold: MosaroColorTokens.resolve(isDark).scaffold
        property color ink: isDark ? "#E8ECF6" : "#1A2033"
        width: root.width / 2
        height: root.height
        clip: true

        Rectangle { anchors.fill: parent; color: half.scaffold }

        AppSystemEdgeScrubLayer {
            anchors.fill: parent
            isDark: half.isDark
            topPadding: 24
            bottomPadding: 48

            Column {
                anchors.fill: parent
                anchors.topMargin: 4
                spacing: 6
                Repeater {
                    model: 16
                    Rectangle {
                        x: 12
                        width: half.width - 24
                        height: 28
                        radius: 8
                        color: Qt.hsla((index * 0.07) % 1, 0.55, half.isDark ? 0.35 : 0.62, 1)
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            x: 10
                            text: "Row " + (index + 1)
                            color: half.ink
                            font.pixelSize: 13
                        }
                    }
                }
            }
        }

        // A glass-like bar: translucent scaffold with the grain over the rows.
        Rectangle {
            y: 150
            width: parent.width
            height: 64
            color: Qt.rgba(half.scaffold.r, half.scaffold.g, half.scaffold.b, 0.8)
            AppFrostNoiseLayer { anchors.fill: parent; isDark: half.isDark }
            Row {
                anchors.centerIn: parent
                spacing: 10
                AppBrandIcon { size: 22; anchors.verticalCenter: parent.verticalCenter }
                Repeater {
                    model: [AppIcons.check, AppIcons.alert, AppIcons.info, AppIcons.warning,
                        AppIcons.showPassword, AppIcons.hidePassword, AppIcons.resizeGripTall,
                        AppIcons.resizeGripWide, AppIcons.avatar, AppIcons.clear, AppIcons.copy]
                    AppFontIcon { glyph: modelData; size: 22; color: half.ink }
                }
            }
        }

        Rectangle {
            y: 230
            width: parent.width
            height: 64
            color: Qt.rgba(half.scaffold.r, half.scaffold.g, half.scaffold.b, 0.8)
            AppFrostNoiseLayer { anchors.fill: parent; isDark: half.isDark }
            Row {
                anchors.centerIn: parent
                spacing: 10
                Repeater {
                    model: [AppIcons.chevronDown, AppIcons.chevronLeft, AppIcons.chevronRight, AppIcons.chevronUp,
                        AppIcons.navOrders, AppIcons.navOrdersSelected, AppIcons.navOffers, AppIcons.navOffersSelected,
                        AppIcons.navConfigurator, AppIcons.navConfiguratorSelected, AppIcons.navReports,
                        AppIcons.navReportsSelected, AppIcons.navSettings, AppIcons.navSettingsSelected]
                    AppFontIcon { glyph: modelData; size: 22; color: half.ink }
                }
            }
        }

        // Bare grain over a mid grey, where it is easiest to see.
        Rectangle {
            y: 310
            width: parent.width
            height: 90
            color: "#808080"
            AppFrostNoiseLayer { anchors.fill: parent; isDark: half.isDark }
        }

        AppBrandIcon { size: 72; x: 12; y: 420 }
    }

    Half { isDark: false }
    Half { isDark: true }
}
