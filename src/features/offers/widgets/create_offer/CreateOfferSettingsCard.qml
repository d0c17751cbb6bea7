import QtQuick
import Quorvalin

// The offer's number (read-only; a failed allocation says so and offers a retry), quantity and
// currency side by side, and the VAT switch in its rounded group. pageState is the page's
// CreateOfferPageState.
Column {
    id: card

    property bool isDark: false
    property CreateOfferPageState pageState: null

    readonly property alias offerNumberField: numberField
    readonly property alias quantityField: quantityField
    readonly property alias currencySelector: currencySelector
    readonly property alias vatSwitchRow: vatRow
    readonly property bool numberFailed: pageState !== null && pageState.offerNumberStatus === CreateOfferPageState.NumberFailed
    readonly property bool numberPending: pageState !== null && pageState.offerNumberStatus === CreateOfferPageState.NumberPending
    readonly property bool vatIncluded: pageState === null || !pageState.isVatFree

    spacing: 0

    CreateOfferTextField {
        id: numberField
        objectName: "createOfferNumberField"
        width: card.width
        isDark: card.isDark
        label: LabelTranslation.translate("create_offer_number")
        text: card.pageState ? card.pageState.offerNumber : ""
        readOnly: true
        spaceBelow: 8
        errorText: card.numberFailed ? "error_dialog_title" : ""
        suffixBuilder: card.numberFailed ? retryComponent : (card.numberPending ? pendingComponent : null)
    }

    Component {
        id: pendingComponent
        Item {
            width: 36
            height: 36
            AppCircularProgress {
                objectName: "createOfferNumberSpinner"
                anchors.centerIn: parent
                size: 16
                strokeWidth: 2
                color: MosaroColorTokens.resolve(card.isDark).accent
            }
        }
    }
    Component {
        id: retryComponent
        Item {
            width: retryButton.width + 6
            height: retryButton.height
            AppSecondaryButton {
                id: retryButton
                objectName: "createOfferNumberRetry"
                isDark: card.isDark
                controlHeight: 32
                text: LabelTranslation.translate("connectivity_retry_button")
                pressAction: () => { if (card.pageState) card.pageState.retryOfferNumber() }
            }
        }
    }

    Item {
        id: quantityRow
        width: card.width
        height: Math.max(quantityField.height, currencySelector.height)

        readonly property real partWidth: (width - 12) / 2

        CreateOfferTextField {
            id: quantityField
            objectName: "createOfferQuantityField"
            width: quantityRow.partWidth
            anchors.bottom: parent.bottom
            isDark: card.isDark
            label: LabelTranslation.translate("create_offer_quantity")
            text: card.pageState ? card.pageState.quantityText : "1"
            keyboardType: AppInputKeyboard.Number
            textAlign: TextInput.AlignRight
            maxLength: CreateOfferSettingsCardRules.quantityMaxDigits
            inputFormatters: [ CreateOfferQuantityInputFormatter {} ]
            validator: text => CreateOfferSettingsCardRules.quantityError(text) || null
            onChanged: text => { if (card.pageState) card.pageState.quantityText = text }
        }

        CreateOfferCurrencySelector {
            id: currencySelector
            objectName: "createOfferCurrencySelector"
            x: quantityRow.partWidth + 12
            width: quantityRow.partWidth
            anchors.bottom: parent.bottom
            isDark: card.isDark
            currency: card.pageState ? card.pageState.currency : "TL"
            changeAction: code => { if (card.pageState) card.pageState.selectCurrency(code) }
        }
    }

    Item { width: 1; height: 8 }

    CreateOfferInputGroupShell {
        width: card.width
        isDark: card.isDark

        AppSwitchRow {
            id: vatRow
            objectName: "createOfferVatSwitch"
            width: parent.width
            height: 52
            isDark: card.isDark
            leftPadding: 14
            rightPadding: 12
            title: LabelTranslation.translate(CreateOfferSettingsCardRules.vatSwitchLabelKey(card.vatIncluded))
            value: card.vatIncluded
            changeAction: on => { if (card.pageState) card.pageState.setVatIncluded(on) }
        }
    }
}
