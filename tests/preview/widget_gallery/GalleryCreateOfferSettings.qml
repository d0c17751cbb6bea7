import QtQuick
import Quorvalin
import QuorvalinPreview

// The offer settings card and the action buttons of the create offer page in their states: the
// number on its way, a failed allocation with its retry, and a ready number with USD and VAT
// excluded; the buttons at rest (with the discount request), while the preview is made and
// while the offer is saved. One column: the cards' heights follow their content.
Item {
    id: gallery

    property bool dark: false
    readonly property var colors: MosaroColorTokens.resolve(dark)

    property CreateOfferPageState pendingState: null
    property CreateOfferPageState failedState: null
    property CreateOfferPageState readyState: null

    implicitHeight: column.implicitHeight + 48

    component Caption: Text {
        width: column.width
        color: gallery.colors.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
        elide: Text.ElideRight
    }

    component SettingsPanel: CreateOfferSectionPanel {
        id: settingsPanel
        property CreateOfferPageState shownState: null
        width: column.width
        isDark: gallery.dark
        titleKey: "create_offer_section_offer_settings"
        CreateOfferSettingsCard {
            isDark: gallery.dark
            pageState: settingsPanel.shownState
        }
    }

    component Actions: Column {
        id: actions
        property bool previewing: false
        property bool generating: false
        property bool discount: true
        width: column.width
        spacing: 0
        CreateOfferPreviewButton {
            width: actions.width
            isDark: gallery.dark
            previewing: actions.previewing
            pageBusy: actions.previewing || actions.generating
            previewAction: () => {}
        }
        Item { visible: actions.discount; width: 1; height: 8 }
        CreateOfferDiscountRequestButton {
            visible: actions.discount
            width: actions.width
            isDark: gallery.dark
            pageBusy: actions.previewing || actions.generating
            requestAction: () => {}
        }
        Item { width: 1; height: 8 }
        CreateOfferSubmitButton {
            width: actions.width
            isDark: gallery.dark
            generating: actions.generating
            previewing: actions.previewing
            submitAction: () => {}
        }
    }

    Component {
        id: stateComponent
        CreateOfferPageState { finalPriceTl: 100000 }
    }

    Column {
        id: column
        x: 24
        y: 24
        width: gallery.width - 48
        spacing: 12

        Caption { text: "Number on its way" }
        SettingsPanel { shownState: gallery.pendingState }
        Caption { text: "Allocation failed: retry" }
        SettingsPanel { shownState: gallery.failedState }
        Caption { text: "Ready, USD, VAT excluded, quantity 12" }
        SettingsPanel { shownState: gallery.readyState }
        Caption { text: "Actions at rest, with the discount request" }
        Actions {}
        Caption { text: "Preview being made" }
        Actions { previewing: true }
        Caption { text: "Saving (no discount request offered)" }
        Actions { generating: true; discount: false }
    }

    Component.onCompleted: {
        CreateOfferPagePreview.reset("sales")
        CreateOfferPagePreview.holdNumber()
        pendingState = stateComponent.createObject(gallery)
        CreateOfferPagePreview.reset("sales")
        CreateOfferPagePreview.failNumbers(1)
        failedState = stateComponent.createObject(gallery)
        CreateOfferPagePreview.reset("sales")
        readyState = stateComponent.createObject(gallery)
        readyState.selectCurrency("USD")
        readyState.setVatIncluded(false)
        readyState.quantityText = "12"
    }
}
