import QtQuick
import Quorvalin

// The price field of a row: the value text over its controller, aligned to the end, with the
// currency picker as its suffix. Empty reads "Required", a text that is not a number of 0 or
// more "Invalid".
AppLabeledTextField {
    id: input

    property TextFieldController fieldController: null
    property string currencyCode: "TL"
    property string numberLanguage: AppSettings.numberLangCode
    // function(text): the user's edit.
    property var textChangeAction: null
    // function(code): another currency.
    property var currencyChangeAction: null
    // function(text): the field's check, a text key or null.
    property var check: null

    objectName: "priceParameterRowInput"
    // Set, not bound: an edit from JS would drop a binding for good.
    function showControllerText() {
        if (fieldController && text !== fieldController.text)
            text = fieldController.text
    }

    onFieldControllerChanged: showControllerText()
    Component.onCompleted: showControllerText()
    keyboardType: AppInputKeyboard.DecimalNumber
    textInputAction: Qt.EnterKeyDone
    autocorrect: false
    enableSuggestions: false
    textAlign: TextInput.AlignRight
    hasFillColor: true
    fillColor: MosaroColorTokens.resolve(isDark).surfaceMuted
    translateErrors: true
    validator: typeof check === "function" ? (value => input.check(value)) : null
    inputFormatters: [
        SettingsNumberFieldFormatter {},
        LocaleNumberInputFormatter { numberLanguage: input.numberLanguage }
    ]
    onChanged: value => {
        if (fieldController && fieldController.text !== value && typeof textChangeAction === "function")
            textChangeAction(value)
    }
    Connections {
        target: input.fieldController
        function onTextChanged() {
            input.showControllerText()
        }
    }
    suffix: Component {
        PriceCurrencySelect {
            currencyCode: input.currencyCode
            changeAction: code => {
                if (typeof input.currencyChangeAction === "function")
                    input.currencyChangeAction(code)
            }
        }
    }
}
