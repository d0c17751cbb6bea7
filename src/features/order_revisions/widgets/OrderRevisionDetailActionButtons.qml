import QtQuick
import Quorvalin

// The revision detail's action area: one full-width button per primary action, 12 apart, then
// "More Actions" when the sheet holds any. Create offer and approve show progress while the page
// is busy, edit pricing while its pricing runs; all but close wait while the page is busy.
Column {
    id: root

    property bool isDark: false
    property var primaryActions: []
    property bool hasSheet: false
    property bool busy: false
    property bool pricing: false
    // function(action name).
    property var runAction: null
    property var moreAction: null

    objectName: "orderRevisionDetailActionButtons"
    spacing: 12
    visible: primaryActions.length > 0 || hasSheet
    height: visible ? implicitHeight : 0

    function run(action) {
        if (typeof root.runAction === "function")
            root.runAction(action)
    }

    Repeater {
        model: root.primaryActions

        delegate: Item {
            id: slot

            required property string modelData
            readonly property bool primary: modelData === "createOffer" || modelData === "approve"
            readonly property bool available: modelData === "close" || !root.busy

            objectName: "orderRevisionAction_" + modelData
            width: root.width
            implicitHeight: primary ? primaryButton.implicitHeight : secondaryButton.implicitHeight

            AppLoadingPrimaryButton {
                id: primaryButton
                objectName: "button"
                visible: slot.primary
                width: parent.width
                isDark: root.isDark
                text: LabelTranslation.translate(slot.modelData === "approve" ? "order_revision_approve_customer"
                                                                               : "order_revision_create_offer_action")
                loading: root.busy
                enabled: slot.available
                pressAction: slot.available ? () => root.run(slot.modelData) : null
            }
            AppLoadingSecondaryButton {
                id: secondaryButton
                objectName: "button"
                visible: !slot.primary
                width: parent.width
                isDark: root.isDark
                text: LabelTranslation.translate(slot.modelData === "close" ? "order_revision_close" : "offer_edit_pricing_action")
                loading: slot.modelData === "editPricing" && root.pricing
                enabled: slot.available
                pressAction: slot.available ? () => root.run(slot.modelData) : null
            }
        }
    }
    AppSecondaryButton {
        objectName: "orderRevisionMoreActions"
        visible: root.hasSheet
        width: root.width
        isDark: root.isDark
        text: LabelTranslation.translate("more_actions_action")
        enabled: !root.busy
        pressAction: !root.busy && typeof root.moreAction === "function" ? () => root.moreAction() : null
    }
}
