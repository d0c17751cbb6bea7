import QtQuick
import Quorvalin

// Saving the offer with a request to a manager for an extra discount: an outline button, 44
// high, with no action while any action of the page runs.
AppSecondaryButtonExpanded {
    id: button

    property bool pageBusy: false
    // function()
    property var requestAction: null

    controlHeight: 44
    iconGlyph: AppIcons.add
    text: LabelTranslation.translate("discount_request_create_action")
    pressAction: button.pageBusy || typeof button.requestAction !== "function" ? null : () => button.requestAction()
}
