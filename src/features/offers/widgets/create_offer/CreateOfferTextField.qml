import QtQuick
import Quorvalin

// A labelled field of the offer form. The validator in force is the one given, else the plain
// required check when required (a blank text gives "required_field"), else none; error keys
// are shown translated. spaceBelow adds room under the field.
Item {
    id: root

    property bool isDark: false
    property string label
    property alias text: field.text
    property int keyboardType: AppInputKeyboard.Text
    property int textAlign: TextInput.AlignLeft
    property alias inputFormatters: field.inputFormatters
    property bool readOnly: false
    property int textCapitalization: AppInputKeyboard.None
    property bool required: false
    // function(text) returning an error key or null.
    property var validator: null
    property int maxLength: -1
    property real spaceBelow: 0
    property alias suffixBuilder: field.suffixBuilder
    property alias errorText: field.errorText
    property alias forceErrorText: field.forceErrorText

    readonly property alias inputField: field

    signal changed(string text)

    function validate() { return field.validate() }
    function _effectiveValidator() {
        if (typeof validator === "function")
            return validator
        if (required)
            return text => text.trim().length > 0 ? null : "required_field"
        return null
    }

    implicitWidth: field.implicitWidth
    implicitHeight: field.implicitHeight + spaceBelow

    AppLabeledTextField {
        id: field
        width: root.width
        isDark: root.isDark
        label: root.label
        keyboardType: root.keyboardType
        textAlign: root.textAlign
        readOnly: root.readOnly
        textCapitalization: root.textCapitalization
        validator: root._effectiveValidator()
        translateErrors: true
        maxLength: root.maxLength
        onChanged: text => root.changed(text)
    }
}
