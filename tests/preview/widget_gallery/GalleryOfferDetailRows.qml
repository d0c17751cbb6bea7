import QtQuick
import QtQuick.Layouts
import Quorvalin

// The detail section card with every kind of row (plain, total, selectable, diallable, blank
// phone), its title styles, a card of unlabelled rows, the offer card's volume figure and the
// material badges. Two columns when there is room.
Item {
    id: gallery

    property bool dark: false
    readonly property var colors: MosaroColorTokens.resolve(dark)

    implicitHeight: grid.implicitHeight + 48

    component Caption: Text {
        Layout.fillWidth: true
        color: gallery.colors.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
        elide: Text.ElideRight
    }

    component MaterialBadge: Rectangle {
        property bool emphasized: false
        property bool stainless: false
        implicitWidth: badgeText.implicitWidth + 16
        implicitHeight: badgeText.implicitHeight + 6
        radius: 6
        color: ListMaterialBadgeStyle.background(emphasized, stainless)
        Text {
            id: badgeText
            anchors.centerIn: parent
            text: LabelTranslation.translate(parent.stainless ? "material_stainless" : "material_galvanized")
            color: ListMaterialBadgeStyle.foreground(parent.emphasized, parent.stainless)
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 11
            font.weight: Font.DemiBold
        }
    }

    GridLayout {
        id: grid
        x: 24
        y: 24
        width: gallery.width - 48
        // From the grid's own width: the gallery root's width binding runs before it is laid out.
        columns: width >= 792 ? 2 : 1
        columnSpacing: 24
        rowSpacing: 16

        ColumnLayout {
            // Columns share the width; the wide badge row must not widen them.
            Layout.fillWidth: true
            Layout.preferredWidth: 0
            Layout.alignment: Qt.AlignTop
            spacing: 8

            Caption { text: "Every kind of row (selectable rows copy; the phone dials)" }
            OfferDetailSectionCard {
                Layout.fillWidth: true
                isDark: gallery.dark
                titleKey: "offer_detail_section_customer"
                rows: [
                    { label: "Customer title", value: "Akar Su Depoları Sanayi ve Ticaret A.Ş.", isSelectable: true },
                    { label: "City", value: "İstanbul" },
                    { label: "Contact", value: "Ayşe Kaya" },
                    { label: "Phone", value: "+90 532 123 45 67", dialNumber: "+905321234567" },
                    { label: "Second phone", value: "-" },
                    { label: "Total incl. VAT", value: "1.234.567,89 TL", isEmphasized: true },
                ]
            }

            Caption { text: "Title case, size 13" }
            OfferDetailSectionCard {
                Layout.fillWidth: true
                isDark: gallery.dark
                titleKey: "offer_detail_section_meta"
                useTitleCase: true
                titleFontSize: 13
                rows: [{ label: "Offer number", value: "18F2A3C4B10", isSelectable: true },
                       { label: "Date", value: OfferDateFormat.formatOfferDateTime(new Date(2024, 2, 5, 9, 7), "tr") }]
            }
        }

        ColumnLayout {
            // Columns share the width; the wide badge row must not widen them.
            Layout.fillWidth: true
            Layout.preferredWidth: 0
            Layout.alignment: Qt.AlignTop
            spacing: 8

            Caption { text: "Section-label title, rows without labels (8 wide column)" }
            OfferDetailSectionCard {
                Layout.fillWidth: true
                isDark: gallery.dark
                titleKey: "offer_detail_section_terms"
                useSectionLabelStyle: true
                rows: [{ label: "", value: "A long note that wraps over more than one line at the end of the row, as values do." },
                       { label: "", value: "Second" }]
            }

            Caption { text: "No rows: nothing below this caption" }
            OfferDetailSectionCard {
                Layout.fillWidth: true
                isDark: gallery.dark
                titleKey: "offer_detail_section_tank"
                rows: []
            }

            Caption { text: "Volume figure and material badges (plain, emphasised)" }
            Flow {
                Layout.fillWidth: true
                spacing: 16
                OfferMosaroVolumeBadge { isDark: gallery.dark; formattedVolume: "20,41" }
                OfferMosaroVolumeBadge { isDark: gallery.dark; formattedVolume: "1.250" }
                MaterialBadge { stainless: true }
                MaterialBadge { stainless: false }
                Rectangle {
                    width: emphasizedRow.implicitWidth + 16
                    height: emphasizedRow.implicitHeight + 12
                    radius: 8
                    color: AppUiColorConstants.actionBg(gallery.dark)
                    Row {
                        id: emphasizedRow
                        anchors.centerIn: parent
                        spacing: 8
                        MaterialBadge { emphasized: true; stainless: true }
                        MaterialBadge { emphasized: true; stainless: false }
                    }
                }
            }
        }
    }
}
