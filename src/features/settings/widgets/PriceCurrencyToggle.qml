import QtQuick
import Quorvalin

// The currency of a price as three segments, TL, USD and EUR, without a rate badge. A selection
// calls changeAction with the chosen code ("TL", "USD" or "EUR").
MosaroCurrencySelector {
    id: toggle

    property string currencyCode: "TL"

    objectName: "priceCurrencyToggle"
    selectedCode: currencyCode
}
