import QtQuick
import Quorvalin

// The payment types page's body: the intro, the reorderable payment types (or "No payment
// types"), then Add.
ParametersReorderableMosaroBody {
    id: body

    property ParametersPaymentTypesPageState pageState: null
    // function(index): opens the sheet of the entry at index.
    property var editAction: null

    objectName: "paymentTypesBody"
    rows: pageState ? pageState.rows : null
    introKey: "payment_type_adjustment_percent_helper"
    emptyKey: "no_payment_types"
    addKey: "add_payment_type"
    tileDelegate: Component {
        ParametersPaymentTypeMosaroTile {
            isDark: body.isDark
            tapAction: () => {
                if (typeof body.editAction === "function")
                    body.editAction(entryIndex)
            }
        }
    }
}
