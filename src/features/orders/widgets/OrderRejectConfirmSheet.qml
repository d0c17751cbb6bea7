import QtQuick
import Quorvalin

// The rejection form in the sheet's chrome, scrolling when the sheet is too low for it.
AppAdaptiveSheetBodyChrome {
    id: sheet

    // Handed to the body; an order's texts when empty.
    property var texts: ({})

    objectName: "orderRejectSheet"

    AppSheetScrollBody {
        OrderRejectConfirmBody {
            margin: 20
            titleKey: sheet.texts.titleKey || "order_reject_title"
            messageKey: sheet.texts.messageKey || "order_reject_confirm"
            reasonLabelKey: sheet.texts.reasonLabelKey || "order_reject_reason_label"
            submitKey: sheet.texts.submitKey || "order_reject_action"
        }
    }
}
