import QtQuick
import QtQuick.Layouts
import Quorvalin

// The offer's pending discount request in warning colours: the title, who asked whom, the
// reason, and the buttons the member may use (apply, reject, cancel). While busy the apply
// button spins and the other two are off. `request` holds a DiscountRequest; the three actions
// are functions.
Rectangle {
    id: root

    property bool isDark: false
    property var request
    property string requesterName
    property string managerName
    property bool canFulfill: false
    property bool canReject: false
    property bool canCancel: false
    property bool isBusy: false
    property var fulfillAction: null
    property var rejectAction: null
    property var cancelAction: null

    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property bool hasButtons: canFulfill || canReject || canCancel

    objectName: "discountRequestPendingBanner"
    implicitHeight: column.implicitHeight + 32
    radius: kit.radius
    color: isDark ? "#3A2A14" : "#FFF4E5"
    border.width: 1
    border.color: isDark ? "#8A5A1C" : "#E6B566"

    ColumnLayout {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 6

        Text {
            objectName: "pendingBannerTitle"
            Layout.fillWidth: true
            text: LabelTranslation.translate("discount_request_pending_title")
            wrapMode: Text.Wrap
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 15
            font.weight: Font.DemiBold
            font.capitalization: Font.MixedCase
            color: root.kit.colors.foreground
        }
        Text {
            objectName: "pendingBannerMeta"
            Layout.fillWidth: true
            text: LabelTranslation.translate("discount_request_pending_meta")
                      .replace("{requester}", root.requesterName).replace("{manager}", root.managerName)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 13
            font.weight: Font.Medium
            color: root.kit.colors.mutedForeground
        }
        Text {
            objectName: "pendingBannerReason"
            Layout.fillWidth: true
            text: DiscountRequestHistoryDisplay.reasonOf(root.request)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 14
            color: root.kit.colors.foreground
        }
        ColumnLayout {
            visible: root.hasButtons
            Layout.fillWidth: true
            Layout.topMargin: 8
            spacing: 8

            AppLoadingPrimaryButton {
                objectName: "pendingBannerFulfillButton"
                visible: root.canFulfill
                Layout.fillWidth: true
                isDark: root.isDark
                text: LabelTranslation.translate("discount_request_fulfill_action")
                iconGlyph: AppIcons.check
                loading: root.isBusy
                pressAction: root.fulfillAction
            }
            AppDestructiveSecondaryButton {
                objectName: "pendingBannerRejectButton"
                visible: root.canReject
                isDark: root.isDark
                text: LabelTranslation.translate("discount_request_reject_action")
                pressAction: root.isBusy ? null : root.rejectAction
            }
            AppSecondaryButton {
                objectName: "pendingBannerCancelButton"
                visible: root.canCancel
                expand: true
                Layout.fillWidth: true
                isDark: root.isDark
                text: LabelTranslation.translate("discount_request_cancel_action")
                pressAction: root.isBusy ? null : root.cancelAction
            }
        }
    }
}
