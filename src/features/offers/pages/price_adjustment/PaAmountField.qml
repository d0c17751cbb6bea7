import QtQuick
import Quorvalin

// An amount typed in the display currency including VAT: the currency symbol in front, the
// number language's style while typing, and a clear button while the field has text. The text
// goes to the page state on every edit (textAction), which runs the field's handler.
AppLabeledTextField {
    id: field

    property string numberLanguage: "en"
    property string currencySymbol: ""
    property bool errorState: false
    property var textAction: null
    property var clearAction: null

    hint: LocaleNumberHelper.format(numberLanguage, 0, 2)
    prefixText: currencySymbol + " "
    keyboardType: AppInputKeyboard.DecimalNumber
    textInputAction: Qt.EnterKeyDone
    inputFormatters: [ LocaleNumberInputFormatter { numberLanguage: field.numberLanguage } ]
    suffix: Component {
        Item {
            objectName: "paAmountFieldSuffix"
            implicitWidth: 32
            implicitHeight: 32
            PaClearButton {
                objectName: "paClearButton"
                anchors.fill: parent
                visible: field.text.length > 0
                isDark: field.isDark
                tapAction: field.clearAction
            }
        }
    }
    onChanged: text => {
        if (typeof field.textAction === "function")
            field.textAction(text)
    }

    // The error state may stand without a message (a parse failure, a price below the cost).
    Binding {
        target: field.inputItem
        property: "hasError"
        value: field.errorState || field.errorText.length > 0
    }
}
