import QtQuick
import Quorvalin

// The accounting page's TL / USD / EUR choice, with the selected foreign currency's TL rate
// under its segment (none for TL). The choice is the page's own; the application's currency
// setting stays as it is.
MosaroCurrencySelector {
    id: toolbar

    // The TL rates of USD and EUR; not above 0: not known.
    property real usdRate: 0
    property real eurRate: 0

    objectName: "orderAccountingCurrencyToolbar"
    topPadding: 12
    bottomPadding: 4
    rate: selectedCode === "USD" && usdRate > 0 ? usdRate : selectedCode === "EUR" && eurRate > 0 ? eurRate : undefined
}
