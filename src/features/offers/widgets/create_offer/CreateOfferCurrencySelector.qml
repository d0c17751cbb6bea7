import QtQuick
import Quorvalin

// The offer's currency: the segments TL, USD and EUR with the chosen one selected, without the
// exchange-rate badge. changeAction(code) runs on a choice.
MosaroCurrencySelector {
    property string currency: "TL"

    selectedCode: currency
}
