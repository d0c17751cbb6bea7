import QtQuick
import Quorvalin

// One number field of the hub over a text of its controller: the field shows the controller's
// text and writes the user's edits back; what the controller sets (a mirrored length, a new
// number style, refreshed rates) replaces the text without going through the typing formatters.
SettingsMosaroLabeledField {
    id: field

    property TextFieldController fieldController: null
    property ParametersPageState pageState: null
    property bool checked: true

    // Set, not bound: an edit from JS (a paste handler, a test) would drop a binding for good.
    function showControllerText() {
        if (fieldController && text !== fieldController.text)
            text = fieldController.text
    }

    onFieldControllerChanged: showControllerText()
    Component.onCompleted: showControllerText()
    validator: checked && pageState ? (value => field.pageState.numericValidator(value)) : null
    onChanged: value => {
        if (fieldController && !readOnly)
            fieldController.text = value
    }

    Connections {
        target: field.fieldController
        function onTextChanged() {
            field.showControllerText()
        }
    }
}
