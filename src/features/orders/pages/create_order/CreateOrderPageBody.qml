import QtQuick
import Quorvalin

// The form of the create order page in one scrolling column of at most 520, which scrolls clear
// of the on-screen keyboard. The whole column shakes when the contact check fails.
Flickable {
    id: root

    property bool isDark: false
    property real topInset: 0
    property CreateOrderPageState pageState
    property var submitAction: null
    readonly property Item shakeTarget: column

    contentWidth: width
    contentHeight: limiter.y + limiter.height + 24 + AppKeyboardContentLift.lift
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    FormCardWidthLimiter {
        id: limiter
        y: root.topInset + 8
        width: root.width

        AppShake {
            id: shake
            objectName: "createOrderShake"
            height: column.implicitHeight

            Column {
                id: column
                width: shake.width

                OrderCreateCustomerSection {
                    objectName: "orderCreateCustomerSection"
                    width: column.width
                    isDark: root.isDark
                    pageState: root.pageState
                }
                MosaroDetailDataSection {
                    objectName: "orderCreateTankSection"
                    width: column.width
                    isDark: root.isDark
                    titleKey: "offer_detail_section_tank"
                    rows: root.pageState ? root.pageState.tankRows(root.pageState.offer, AppSettings.locale.name, AppSettings.numberLangCode) : []
                }
                OrderCreateOptionsSection {
                    objectName: "orderCreateOptionsSection"
                    width: column.width
                    isDark: root.isDark
                    pageState: root.pageState
                    flickable: root
                }
                Item { width: 1; height: 20 }
                AppLoadingPrimaryButton {
                    objectName: "createOrderSubmitButton"
                    width: column.width
                    isDark: root.isDark
                    text: LabelTranslation.translate("order_create_submit")
                    loading: root.pageState ? root.pageState.isSubmitting : false
                    enabled: root.pageState ? root.pageState.canSubmit : false
                    pressAction: root.pageState && root.pageState.canSubmit ? function () { if (root.submitAction) root.submitAction() } : null
                }
            }
        }
    }
}
