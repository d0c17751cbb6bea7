import QtQuick
import Quorvalin

// The sections of the revision sales setup page in one scrolling column of at most 520, which
// scrolls clear of the on-screen keyboard.
Flickable {
    id: root

    property bool isDark: false
    property real topInset: 0
    property OrderRevisionSalesSetupPageState pageState
    property var continueAction: null

    contentWidth: width
    contentHeight: limiter.y + limiter.height + 24 + AppKeyboardContentLift.lift
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    FormCardWidthLimiter {
        id: limiter
        y: root.topInset + 8
        width: root.width

        Column {
            id: column

            OfferDetailSectionCard {
                objectName: "orderRevisionRequestSection"
                width: column.width
                isDark: root.isDark
                titleKey: "order_revision_section_request"
                rows: root.pageState ? root.pageState.requestedRows(root.pageState.revision, AppSettings.locale.name, AppSettings.numberLangCode) : []
            }
            OrderRevisionSalesSetupReasonSection {
                objectName: "orderRevisionReasonSection"
                width: column.width
                isDark: root.isDark
                pageState: root.pageState
            }
            OrderRevisionSalesSetupCostSection {
                objectName: "orderRevisionCostSection"
                width: column.width
                isDark: root.isDark
                pageState: root.pageState
            }
            Item { width: 1; height: 24 }
            AppPrimaryButton {
                objectName: "orderRevisionContinueButton"
                width: column.width
                isDark: root.isDark
                text: LabelTranslation.translate("order_revision_continue_to_pricing")
                enabled: root.pageState ? !root.pageState.numberingBusy : false
                pressAction: root.pageState && !root.pageState.numberingBusy
                             ? function () { if (root.continueAction) root.continueAction() } : null
            }
        }
    }
}
