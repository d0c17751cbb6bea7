import QtQuick
import QtQuick.Layouts
import Quorvalin

// The form helpers in their states: search field, phone field, enum picker field and picker
// body, country picker body, shortcut groups and links, legal links, selectable rows and the
// form card width limit. Two columns when there is room.
Item {
    id: gallery

    property bool dark: false
    readonly property var colors: MosaroColorTokens.resolve(dark)
    readonly property var theme: dark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light

    implicitHeight: grid.implicitHeight + 48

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
        // From the grid's own width: a readonly binding on the gallery's root does not follow
        // the width the loader gives it later.
        columns: width >= 792 ? 2 : 1
        columnSpacing: 16
        rowSpacing: 16

        Card {
            Caption { text: "Search field: empty with hint, with text (clear icon), focused" }
            ListSearchField {
                Layout.fillWidth: true
                isDark: gallery.dark
                hintKey: "contact_phone_country_search_hint"
            }
            ListSearchField {
                Layout.fillWidth: true
                isDark: gallery.dark
                hintKey: "contact_phone_country_search_hint"
                query: "Germany"
            }
            ListSearchField {
                Layout.fillWidth: true
                isDark: gallery.dark
                hintKey: "contact_phone_country_search_hint"
                query: "+49"
                Component.onCompleted: inputItem.forceActiveFocus()
            }
            Caption { text: "Phone field: Türkiye, Germany, with an error" }
            ContactPhoneField {
                Layout.fillWidth: true
                isDark: gallery.dark
                label: "Contact phone"
                country: "TR"
                text: "532 123 45 67"
            }
            ContactPhoneField {
                Layout.fillWidth: true
                isDark: gallery.dark
                label: "Contact phone"
                country: "DE"
                text: "30 123456"
            }
            ContactPhoneField {
                Layout.fillWidth: true
                isDark: gallery.dark
                label: "Contact phone"
                country: "AE"
                text: "12"
                translateErrors: true
                errorText: "create_offer_phone_format_error"
            }
        }

        Card {
            Caption { text: "Enum picker field: value, long value, no options" }
            AppEnumPickerField {
                Layout.fillWidth: true
                isDark: gallery.dark
                label: "Payment type"
                options: ["Cash", "Transfer"]
                value: "Transfer"
            }
            AppEnumPickerField {
                Layout.fillWidth: true
                isDark: gallery.dark
                label: "Revision reason"
                options: ["x"]
                value: "Customer asked for a taller tank with an extra inspection hatch and a second overflow pipe on the short side"
            }
            AppEnumPickerField {
                Layout.fillWidth: true
                isDark: gallery.dark
                label: "Cost bearer"
                options: []
                value: "Company"
            }
            Caption { text: "Picker body: selected option, subtitle, Cancel" }
            AppEnumPickerBody {
                Layout.fillWidth: true
                isDark: gallery.dark
                title: "Payment type"
                options: ["Cash", "Transfer", "Letter of credit"]
                selected: "Transfer"
            }
            AppEnumPickerOptionItem {
                Layout.fillWidth: true
                isDark: gallery.dark
                label: "Ayşe Yılmaz"
                subtitle: "  ayse@firma.test  "
            }
        }

        Card {
            Caption { text: "Country picker: full list (top), searching \"an\", no match" }
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 300
                clip: true
                ContactPhoneCountryPickerBody {
                    width: parent.width
                    isDark: gallery.dark
                    selected: "TR"
                }
            }
            ContactPhoneCountryPickerBody {
                Layout.fillWidth: true
                isDark: gallery.dark
                selected: "DE"
                query: "an"
            }
            ContactPhoneCountryPickerBody {
                Layout.fillWidth: true
                isDark: gallery.dark
                selected: "TR"
                query: "xyz"
            }
        }

        Card {
            Caption { text: "Shortcut groups: framed (value, busy, highlighted, inert), unframed" }
            AppShortcutGroup {
                Layout.fillWidth: true
                isDark: gallery.dark
                framed: true
                AppShortcutLink { width: parent.width; isDark: gallery.dark; icon: AppIcons.search; label: "Price parameters"; valueText: "12 items"; tapAction: function () {} }
                AppShortcutLink { width: parent.width; isDark: gallery.dark; icon: AppIcons.pdfDocument; label: "Work order PDF"; busy: true; tapAction: function () {} }
                AppShortcutLink { width: parent.width; isDark: gallery.dark; icon: AppIcons.phone; label: "Assembly plan"; highlighted: true; tapAction: function () {} }
                AppShortcutLink { width: parent.width; isDark: gallery.dark; icon: AppIcons.check; label: "Not available"; valueText: "—" }
            }
            AppShortcutGroup {
                Layout.fillWidth: true
                isDark: gallery.dark
                AppShortcutLink { width: parent.width; isDark: gallery.dark; icon: AppIcons.search; label: "Announcements"; tapAction: function () {} }
                AppShortcutLink { width: parent.width; isDark: gallery.dark; icon: AppIcons.phone; label: "A long label that does not fit on one line of a narrow window at all"; valueText: "Value"; tapAction: function () {} }
            }
            Caption { text: "Legal links: compact, stacked" }
            LegalDocumentLinks {
                Layout.fillWidth: true
                isDark: gallery.dark
                layout: LegalDocumentLinksLayout.Compact
            }
            LegalDocumentLinks {
                Layout.fillWidth: true
                isDark: gallery.dark
                layout: LegalDocumentLinksLayout.Stacked
            }
            Caption { text: "Selectable rows: selected, not selected" }
            AppKitItemGroup {
                Layout.fillWidth: true
                isDark: gallery.dark
                AppSelectableListRow { width: parent.width; isDark: gallery.dark; label: "Galvanised steel"; selected: true }
                AppSelectableListRow { width: parent.width; isDark: gallery.dark; label: "Stainless steel" }
            }
            Caption { text: "Form card width limit: 520 outside a pane" }
            FormCardWidthLimiter {
                Layout.fillWidth: true
                Rectangle {
                    implicitHeight: 36
                    radius: 12
                    color: gallery.colors.accentSoft
                    Text { anchors.centerIn: parent; text: "520 px card"; color: gallery.colors.textPrimary }
                }
            }
        }
    }
}
