import QtQuick
import Quorvalin

// Starts a revision request from the order detail. While the request is starting it shows a
// spinner alone and takes no press; without a press action it takes none either.
MosaroSecondaryButton {
    objectName: "orderRevisionRequestButton"
    // function(), or null.
    property var pressAction: null

    label: busy ? "" : LabelTranslation.translate("order_request_revision_action")
    icon: AppIcons.configurator
    tapAction: pressAction
}
