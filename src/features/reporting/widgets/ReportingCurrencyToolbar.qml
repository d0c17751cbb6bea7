import QtQuick
import Quorvalin

// The report's display currency: TL, USD, EUR with the selected currency's rate under it (none
// for TL or an invalid rate). A choice calls currencyAction with the code.
MosaroCurrencySelector {
    id: toolbar

    property var currencyAction: null

    objectName: "reportingCurrencyToolbar"
    changeAction: code => {
        if (typeof toolbar.currencyAction === "function")
            toolbar.currencyAction(code)
    }
}
