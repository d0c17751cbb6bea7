import QtQuick
import Quorvalin

// A labelled field of a composition form: the label above, then the filled input with its hint
// and error. The text is the caller's: bind `text` and follow `changed`.
Column {
    id: field

    property bool isDark: false
    property string label
    property string hint
    property string text
    property bool readOnly: false
    property bool obscureText: false
    property int maxLength: -1
    property int keyboardType: AppInputKeyboard.Text
    property int textCapitalization: AppInputKeyboard.None
    property int textInputAction: Qt.EnterKeyNext
    property var autofillHints: []
    property bool autocorrect: true
    // (text) => error key, or null when valid.
    property var validator: null
    readonly property alias input: input

    signal changed(string text)

    function validate() { return input.validate() }

    spacing: 6

    Text {
        width: parent.width
        visible: field.label.length > 0
        leftPadding: 4
        text: field.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: MosaroColorTokens.resolve(field.isDark).textSecondary
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 13
        font.weight: Font.Medium
    }
    UserFormMosaroTextField {
        id: input
        width: parent.width
        isDark: field.isDark
        hint: field.hint
        text: field.text
        readOnly: field.readOnly
        obscureText: field.obscureText
        maxLength: field.maxLength
        keyboardType: field.keyboardType
        textCapitalization: field.textCapitalization
        textInputAction: field.textInputAction
        autofillHints: field.autofillHints
        autocorrect: field.autocorrect
        validator: field.validator
        onChanged: text => field.changed(text)
    }
}
