import QtQuick
import Quorvalin

// The pending discount request under the offer summary, in warning colours: the title, who asked
// whom, the reason, and the actions the user may take (apply, reject, cancel). While busy apply
// shows progress and nothing reacts.
Rectangle {
    id: banner

    property bool isDark: false
    // { reason, requesterName, managerName, canFulfill, canReject, canCancel }
    property var request: ({})
    property bool busy: false
    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property bool hasActions: request.canFulfill === true || request.canReject === true || request.canCancel === true

    signal fulfillRequested()
    signal rejectRequested()
    signal cancelRequested()

    objectName: "offerDetailPendingBanner"
    implicitHeight: content.implicitHeight + 32
    radius: 18
    color: isDark ? "#3A2A14" : "#FFF4E5"
    border.width: 1
    border.color: isDark ? "#8A5A1C" : "#E6B566"

    Column {
        id: content
        x: 16
        y: 16
        width: banner.width - 32
        spacing: 6

        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: LabelTranslation.translate("discount_request_pending_title")
            color: banner.colors.textPrimary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 15
            font.weight: Font.DemiBold
            font.capitalization: Font.MixedCase
        }
        Text {
            objectName: "pendingBannerMeta"
            width: parent.width
            wrapMode: Text.Wrap
            text: LabelTranslation.translate("discount_request_pending_meta")
                      .replace("{requester}", banner.request.requesterName || "-")
                      .replace("{manager}", banner.request.managerName || "-")
            color: banner.colors.textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 13
        }
        Text {
            objectName: "pendingBannerReason"
            width: parent.width
            wrapMode: Text.Wrap
            text: banner.request.reason || ""
            textFormat: Text.PlainText
            color: banner.colors.textPrimary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 13
        }
        Item {
            visible: banner.hasActions
            width: 1
            height: 6
        }
        Column {
            visible: banner.hasActions
            width: parent.width
            spacing: 8
            AppPrimaryButton {
                objectName: "pendingBannerFulfill"
                visible: banner.request.canFulfill === true
                width: parent.width
                isDark: banner.isDark
                text: LabelTranslation.translate("discount_request_fulfill_action")
                iconGlyph: AppIcons.check
                loading: banner.busy
                pressAction: banner.busy ? null : () => banner.fulfillRequested()
            }
            AppDestructiveSecondaryButton {
                objectName: "pendingBannerReject"
                visible: banner.request.canReject === true
                width: parent.width
                isDark: banner.isDark
                text: LabelTranslation.translate("discount_request_reject_action")
                pressAction: banner.busy ? null : () => banner.rejectRequested()
            }
            AppSecondaryButton {
                objectName: "pendingBannerCancel"
                visible: banner.request.canCancel === true
                width: parent.width
                expand: true
                isDark: banner.isDark
                text: LabelTranslation.translate("discount_request_cancel_action")
                pressAction: banner.busy ? null : () => banner.cancelRequested()
            }
        }
    }
}
