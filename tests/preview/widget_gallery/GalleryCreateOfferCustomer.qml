import QtQuick
import QtQuick.Layouts
import Quorvalin
import QuorvalinPreview

// The offer customer card in its section panel: filled; empty with its errors shown and the
// footer listing them; contact details required with an invalid phone; and the suggestion
// list of the company field open. One column: the cards' heights follow their fields.
Item {
    id: gallery

    property bool dark: false
    readonly property var colors: MosaroColorTokens.resolve(dark)

    implicitHeight: grid.implicitHeight + 48 + 240

    component Caption: Text {
        Layout.fillWidth: true
        color: gallery.colors.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
        elide: Text.ElideRight
    }

    component Fields: QtObject {
        property string customerTitle
        property string city
        property string contactName
        property string contactPhone
    }

    Fields {
        id: filled
        customerTitle: "Akyol Tank Sanayi A.Ş."
        city: "Ankara"
        contactName: "Selin Karaca"
        contactPhone: "532 123 45 67"
    }
    Fields { id: empty }
    Fields {
        id: invalidPhone
        customerTitle: "Beta Yapı"
        city: "Bursa"
        contactPhone: "12"
    }
    Fields { id: typing; customerTitle: "B" }

    CreateOfferCustomerSuggestionsModel {
        id: suggestions
        offers: []
    }

    GridLayout {
        id: grid
        x: 24
        y: 24
        width: gallery.width - 48
        columns: 1
        columnSpacing: 16
        rowSpacing: 16

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            Caption { text: "Filled" }
            CreateOfferSectionPanel {
                Layout.fillWidth: true
                isDark: gallery.dark
                titleKey: "create_offer_section_customer_info"
                CreateOfferUserInfoCard {
                    isDark: gallery.dark
                    fields: filled
                    phoneCountry: "TR"
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            Caption { text: "Empty, errors shown" }
            AppForm {
                id: emptyForm
                Layout.fillWidth: true
                implicitHeight: emptyPanel.implicitHeight
                CreateOfferSectionPanel {
                    id: emptyPanel
                    width: parent.width
                    isDark: gallery.dark
                    titleKey: "create_offer_section_customer_info"
                    CreateOfferUserInfoCard {
                        isDark: gallery.dark
                        fields: empty
                        phoneCountry: "TR"
                        showValidationErrors: true
                    }
                }
                Component.onCompleted: validate()
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            Caption { text: "Contact details required, invalid phone" }
            AppForm {
                Layout.fillWidth: true
                implicitHeight: requiredPanel.implicitHeight
                CreateOfferSectionPanel {
                    id: requiredPanel
                    width: parent.width
                    isDark: gallery.dark
                    titleKey: "create_offer_section_customer_info"
                    CreateOfferUserInfoCard {
                        isDark: gallery.dark
                        fields: invalidPhone
                        phoneCountry: "TR"
                        showValidationErrors: true
                        requireContactDetails: true
                    }
                }
                Component.onCompleted: validate()
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            Caption { text: "Company suggestions while typing" }
            CreateOfferSectionPanel {
                Layout.fillWidth: true
                isDark: gallery.dark
                titleKey: "create_offer_section_customer_info"
                CreateOfferUserInfoCard {
                    id: typingCard
                    isDark: gallery.dark
                    fields: typing
                    phoneCountry: "TR"
                    suggestions: suggestions
                }
            }
        }
    }

    Component.onCompleted: {
        EditOfferCustomerPreview.reset(true)
        suggestions.offers = EditOfferCustomerPreview.listedOffers()
        showListTimer.start()
    }

    // The preview window takes no focus: show the list as typing "B" would, once in the window.
    Timer {
        id: showListTimer
        interval: 300
        onTriggered: typingCard.customerTitleField.shownOptions = CreateOfferCustomerCardRules.filterOptions(suggestions.customerTitles, "B")
    }
}
