import QtQuick
import QtQuick.Layouts
import Quorvalin

// The Mosaro data display elements: cards, list tiles, section labels and headers, settings
// rows, key/value rows, a detail section with a phone row, statistic tiles, shortcut tiles, the
// count box and the one-line text that shrinks to fit.
Item {
    id: gallery

    property bool dark: false
    readonly property var colors: MosaroColorTokens.resolve(dark)
    readonly property var noop: function () {}

    implicitHeight: grid.implicitHeight + 48

    component Caption: Text {
        Layout.fillWidth: true
        color: gallery.colors.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }

    GridLayout {
        id: grid
        x: 24
        y: 24
        width: gallery.width - 48
        // From the grid's own width: a readonly binding on the gallery's root does not follow
        // the width the loader gives it later.
        columns: width >= 792 ? 2 : 1
        columnSpacing: 16
        rowSpacing: 16

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 8

            Caption { text: "Card; list tiles: plain with tap, selected with a 1.5 border" }
            MosaroCard {
                Layout.fillWidth: true
                isDark: gallery.dark
                Text {
                    text: "A card holds its content 16 px inside, no border, no shadow."
                    wrapMode: Text.Wrap
                    color: gallery.colors.textPrimary
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 14
                }
            }
            MosaroListTile {
                Layout.fillWidth: true
                isDark: gallery.dark
                tapAction: gallery.noop
                Text { text: "TK-2026-0142 · Akar Su"; color: gallery.colors.textPrimary; font.pixelSize: 15 }
            }
            MosaroListTile {
                Layout.fillWidth: true
                isDark: gallery.dark
                selected: true
                borderColor: gallery.colors.accent
                tapAction: gallery.noop
                Text { text: "TK-2026-0143 · Deniz Tarım (selected)"; color: gallery.colors.textPrimary; font.pixelSize: 15 }
            }
            MosaroSectionHeader {
                Layout.fillWidth: true
                isDark: gallery.dark
                title: "Pricing"
                trailingText: "3 items"
            }
            MosaroSectionHeader {
                Layout.fillWidth: true
                isDark: gallery.dark
                title: "Totals with a trailing element"
                trailingElement: Component {
                    MosaroAttributeChip { isDark: gallery.dark; label: "USD"; variant: MosaroAttributeChipVariant.Blue }
                }
            }
            MosaroSettingsGroup {
                Layout.fillWidth: true
                isDark: gallery.dark
                MosaroSettingsNavRow { isDark: gallery.dark; label: "Price parameters"; tapAction: gallery.noop }
                MosaroSettingsNavRow { isDark: gallery.dark; label: "Payment types"; tapAction: gallery.noop }
                MosaroSettingsNavRow { isDark: gallery.dark; label: "Production stages"; tapAction: gallery.noop }
            }
            MosaroSectionLabel { Layout.fillWidth: true; isDark: gallery.dark; text: "Key/value rows" }
            MosaroSettingsGroup {
                Layout.fillWidth: true
                isDark: gallery.dark
                MosaroKeyValueRow { isDark: gallery.dark; label: "Volume"; value: "12,5 m³" }
                MosaroKeyValueRow {
                    isDark: gallery.dark
                    label: "Delivery address with a label that wraps"
                    value: "Organize Sanayi Bölgesi 4. Cadde No 18, Çankaya, Ankara"
                }
                MosaroKeyValueRow {
                    isDark: gallery.dark
                    label: "Phone"
                    value: "+90 532 123 45 67"
                    valueColor: gallery.colors.accent
                    dialIcon: Component { ContactPhoneDialIcon { color: gallery.colors.accent } }
                }
            }
            MosaroDetailDataSection {
                Layout.fillWidth: true
                isDark: gallery.dark
                titleKey: "offer_detail_section_customer"
                rows: [
                    { label: "Company", value: "Akar Su Depoları" },
                    { label: "Authorized", value: "Ayşe Yılmaz" },
                    { label: "Phone", value: "+90 532 123 45 67", dialNumber: "+905321234567" },
                    { label: "Fax", value: "+90 123", dialNumber: "+90 123" },
                ]
            }
            MosaroDetailDataSection {
                Layout.fillWidth: true
                isDark: gallery.dark
                titleKey: "offer_detail_section_tank"
                rows: []
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 8

            Caption { text: "Statistic tiles: three in a grid, a value that shrinks" }
            MosaroStatTileGrid {
                Layout.fillWidth: true
                MosaroStatTile { isDark: gallery.dark; label: "Offers"; value: "42" }
                MosaroStatTile { isDark: gallery.dark; label: "Volume"; value: "310"; unit: " m³"; caption: "This month" }
                MosaroStatTile { isDark: gallery.dark; label: "Revenue"; value: "12.345.678.901"; unit: " TL" }
            }
            Caption { text: "Shortcut tiles: framed, busy, destructive, bare, PDF" }
            MosaroShortcutTile { Layout.fillWidth: true; isDark: gallery.dark; icon: AppIcons.copy; title: "Duplicate offer"; tapAction: gallery.noop }
            MosaroShortcutTile { Layout.fillWidth: true; isDark: gallery.dark; icon: AppIcons.copy; title: "Duplicating…"; busy: true; tapAction: gallery.noop }
            MosaroShortcutTile { Layout.fillWidth: true; isDark: gallery.dark; icon: AppIcons.trash; title: "Delete offer"; destructive: true; tapAction: gallery.noop }
            MosaroCard {
                Layout.fillWidth: true
                isDark: gallery.dark
                MosaroShortcutTile { isDark: gallery.dark; icon: AppIcons.refresh; title: "Bare shortcut in a card"; bare: true; tapAction: gallery.noop }
            }
            MosaroPdfViewTile { Layout.fillWidth: true; isDark: gallery.dark; tapAction: gallery.noop }
            Caption { text: "Count boxes beside a field: 7 and 12345" }
            RowLayout {
                spacing: 8
                MosaroListCountBox { isDark: gallery.dark; count: 7 }
                MosaroListCountBox { isDark: gallery.dark; count: 12345 }
            }
            Caption { text: "One-line text in 260, 160 and 90 px: shrinks, never grows" }
            Repeater {
                model: [260, 160, 90]
                Rectangle {
                    required property var modelData
                    implicitWidth: modelData
                    implicitHeight: 28
                    radius: 6
                    color: gallery.colors.surfaceMuted
                    MosaroSingleLineText {
                        anchors.fill: parent
                        text: "Paslanmaz AISI 304"
                        color: gallery.colors.textPrimary
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
    }
}
