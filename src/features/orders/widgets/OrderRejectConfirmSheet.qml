import QtQuick
import Quorvalin

// The rejection form in the sheet's chrome, scrolling when the sheet is too low for it.
AppAdaptiveSheetBodyChrome {
    objectName: "orderRejectSheet"

    AppSheetScrollBody {
        OrderRejectConfirmBody {
            margin: 20
        }
    }
}
