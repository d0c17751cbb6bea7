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

    text: fieldController ? fieldController.text : ""
    validator: checked && pageState ? (value => field.pageState.numericValidator(value)) : null
    onChanged: value => {
        if (fieldController && !readOnly)
            fieldController.text = value
    }
}
