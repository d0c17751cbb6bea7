import QtQuick
import Quorvalin

// One reason of the hold form: its label, bold with a check mark while it is the chosen one.
OrderSheetChoiceRow {
    // Storage value of the reason.
    property string reason

    objectName: "orderHoldReason_" + reason
    checkObjectName: "orderHoldReasonCheck"
    label: LabelTranslation.translate(OrderDetailSheets.holdReasonLabelKey(reason))
}
