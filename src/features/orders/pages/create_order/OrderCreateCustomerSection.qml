import QtQuick
import Quorvalin

// The offer's customer, and the contact person and phone when the offer lacks them. The fields'
// errors show only after a failed submit and follow the text as it changes.
Column {
    id: root

    property bool isDark: false
    property CreateOrderPageState pageState
    readonly property var colors: MosaroColorTokens.resolve(isDark)

    MosaroDetailDataSection {
        objectName: "orderCreateCustomerRows"
        width: root.width
        isDark: root.isDark
        titleKey: "offer_detail_section_customer"
        rows: root.pageState ? root.pageState.customerRows(root.pageState.offer, AppSettings.locale.name) : []
    }
    Column {
        objectName: "orderCreateContactCapture"
        width: root.width
        visible: root.pageState ? root.pageState.needsContactCapture : false
        spacing: 0

        Item { width: 1; height: 12 }
        Text {
            objectName: "orderCreateContactHint"
            x: 8
            width: root.width - 16
            text: LabelTranslation.translate("order_create_contact_required_hint")
            wrapMode: Text.Wrap
            color: root.colors.textSecondary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 13
            font.capitalization: Font.MixedCase
        }
        Item { width: 1; height: 8 }
        AppLabeledTextField {
            id: nameField
            objectName: "orderCreateContactNameField"
            width: root.width
            visible: root.pageState ? root.pageState.needsContactName : false
            enabled: root.pageState ? !root.pageState.inputBlocked : false
            isDark: root.isDark
            label: LabelTranslation.translate("create_offer_contact_name")
            textCapitalization: AppInputKeyboard.Words
            text: root.pageState ? root.pageState.contactName : ""
            translateErrors: true
            errorText: root.pageState ? root.pageState.contactNameError : ""
            onChanged: text => { if (root.pageState) root.pageState.contactName = text }
        }
        Item {
            width: 1
            height: nameField.visible && phoneField.visible ? 12 : 0
        }
        ContactPhoneField {
            id: phoneField
            objectName: "orderCreateContactPhoneField"
            width: root.width
            visible: root.pageState ? root.pageState.needsContactPhone : false
            enabled: root.pageState ? !root.pageState.inputBlocked : false
            isDark: root.isDark
            label: LabelTranslation.translate("create_offer_contact_phone")
            text: root.pageState ? root.pageState.contactPhone : ""
            country: root.pageState ? root.pageState.phoneCountry : "TR"
            countryChangeAction: country => { if (root.pageState) root.pageState.changePhoneCountry(country) }
            translateErrors: true
            errorText: root.pageState ? root.pageState.contactPhoneError : ""
        }
        Connections {
            target: phoneField.textField
            function onChanged(text) { if (root.pageState) root.pageState.contactPhone = text }
        }
    }
}
