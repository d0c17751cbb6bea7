import QtQuick
import QtQuick.Layouts
import Quorvalin

// The offer detail's further actions as a Mosaro sheet: the title, one button per action (the
// delete destructive), then Cancel. A button closes the sheet with its action's name; the page
// runs it once the sheet has gone. The busy flags are those of the moment the sheet opened.
ColumnLayout {
    id: sheet

    property bool isDark: false
    property var actionNames: []
    property bool isDeleting: false
    property bool isEditingCustomerInfo: false
    property bool isEditingPricing: false
    readonly property var colors: MosaroColorTokens.resolve(isDark)

    objectName: "offerDetailMoreActionsSheet"
    spacing: 0

    function labelKey(action) {
        switch (action) {
        case "editCustomerInfo": return "edit_offer_customer_action"
        case "editPricing": return "offer_edit_pricing_action"
        case "requestDiscount": return "discount_request_create_action"
        case "recordAccess": return "record_access_grant_action"
        case "delete": return "offer_delete_action"
        }
        return ""
    }

    function disabled(action) {
        return (action === "editCustomerInfo" && isEditingCustomerInfo)
            || (action === "editPricing" && isEditingPricing)
            || (action === "delete" && isDeleting)
    }

    Text {
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 18
        font.weight: Font.Bold
        font.capitalization: Font.MixedCase
        color: sheet.colors.textPrimary
        text: LabelTranslation.translate("more_actions_title")
    }
    Item { Layout.preferredHeight: 12 }
    Repeater {
        model: sheet.actionNames.filter(action => sheet.labelKey(action).length > 0)

        delegate: Item {
            id: slot

            required property string modelData
            required property int index
            readonly property bool destructive: modelData === "delete"

            objectName: "moreAction_" + modelData
            Layout.fillWidth: true
            Layout.topMargin: index > 0 ? 12 : 0
            implicitHeight: destructive ? destructiveButton.implicitHeight : secondaryButton.implicitHeight

            MosaroSecondaryButton {
                id: secondaryButton
                visible: !slot.destructive
                width: parent.width
                isDark: sheet.isDark
                label: LabelTranslation.translate(sheet.labelKey(slot.modelData))
                tapAction: sheet.disabled(slot.modelData) ? null : () => AppPopupRoute.pop(sheet, slot.modelData)
            }
            MosaroDestructiveButton {
                id: destructiveButton
                visible: slot.destructive
                width: parent.width
                isDark: sheet.isDark
                label: LabelTranslation.translate("offer_delete_action")
                icon: AppIcons.trash
                tapAction: sheet.disabled(slot.modelData) ? null : () => AppPopupRoute.pop(sheet, slot.modelData)
            }
        }
    }
    Item { Layout.preferredHeight: 8 }
    MosaroSecondaryButton {
        objectName: "moreActionsCancel"
        Layout.fillWidth: true
        isDark: sheet.isDark
        label: LabelTranslation.translate("cancel")
        tapAction: () => AppPopupRoute.pop(sheet)
    }
}
