import QtQuick
import Quorvalin

// Confirms the page in its mode: Create Offer, Save Pricing or Save revision offer. Enabled while
// everything is valid and no save runs; a spinner replaces the label during a save.
AppLoadingPrimaryButton {
    id: button

    property var controller: null
    property Item page: null

    // 0 create, 1 edit, 2 revision, as the controller's Mode.
    readonly property int mode: controller ? controller.mode : 0
    readonly property bool saving: controller ? controller.isSaving : false
    readonly property bool canConfirm: controller ? controller.isAllValid && !saving : false

    objectName: "price_adjustment_confirm_button"
    controlHeight: 44
    text: LabelTranslation.translate(mode === 1 ? "offer_edit_save_action"
                                     : mode === 2 ? "order_revision_save_offer_action" : "create_offer_create_offer")
    iconGlyph: mode === 0 ? "" : AppIcons.save
    loading: saving
    enabled: canConfirm
    pressAction: canConfirm ? function () { button.controller.confirm(button.page) } : null
}
