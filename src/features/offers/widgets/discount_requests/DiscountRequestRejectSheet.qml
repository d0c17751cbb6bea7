import QtQuick
import Quorvalin

// The rejection form in the sheet's chrome, for the sheet form of the reject panel.
AppAdaptiveSheetBodyChrome {
    objectName: "discountRequestRejectSheet"

    DiscountRequestRejectBody {
        margin: 20
    }
}
