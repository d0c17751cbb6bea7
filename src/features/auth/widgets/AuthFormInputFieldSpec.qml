import QtQuick

// One text field of an AuthFormInputGroup, as data. The group writes the user's edits back into
// `text`, so the page reads the field's text here. Autofill hints are kept for the platform's
// credential store; nothing on this desktop reads them yet.
QtObject {
    property string text
    property string labelKey
    property bool obscureText: false
    property bool isEmail: false
    property var autofillHints: []
    // Qt.EnterKeyNext or Qt.EnterKeyDone; -1: next, or done for the last field.
    property int textInputAction: -1
    // Called when the user presses the keyboard's action key in this field; null: nothing.
    property var submitAction: null
    // function(text) returning a translation key, or "" / nothing when the text is valid.
    property var validator: null
    // The field item's objectName, for tests.
    property string fieldName
}
