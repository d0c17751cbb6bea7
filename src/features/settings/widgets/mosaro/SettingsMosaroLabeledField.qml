import QtQuick
import Quorvalin

// A number field of a settings page: the label above it when given, a dense filled field with
// the value at the end and the suffix after it, and a grey caption chip under it at the end when
// the caption is not empty. Only digits, "." and "," (either may be the decimal separator) and
// blanks get in, typed or pasted; anything else is dropped. The validator returns a text key
// (translated under the field) or null.
Item {
    id: root

    property bool isDark: false
    property string label
    property string caption
    property alias text: field.text
    property string suffixText
    property alias readOnly: field.readOnly
    // With a number language ("tr", "de", "en") typed numbers are also kept in its style:
    // groups set afresh, at most two decimals.
    property string numberLanguage: ""
    // function(text) returning a text key, or null when valid.
    property var validator: null
    // The kit field, for focus and caret work by the caller.
    readonly property alias inputItem: field.inputItem
    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    // After a user edit or a new text from the caller.
    signal changed(string text)

    function validate() { return field.validate() }

    objectName: "settingsMosaroLabeledField"
    implicitWidth: field.implicitWidth
    implicitHeight: field.implicitHeight + (captionChip.visible ? 6 + captionChip.height : 0)

    AppLabeledTextField {
        id: field
        objectName: "labeledFieldInput"
        width: root.width
        isDark: root.isDark
        label: root.label
        suffixText: root.suffixText
        validator: root.validator
        translateErrors: true
        keyboardType: AppInputKeyboard.DecimalNumber
        textInputAction: Qt.EnterKeyDone
        autocorrect: false
        enableSuggestions: false
        textAlign: TextInput.AlignRight
        hasFillColor: true
        fillColor: root.tokens.surfaceMuted
        inputFormatters: root.numberLanguage.length > 0 ? [ filterFormatter, localeFormatter ] : [ filterFormatter ]
        onChanged: text => root.changed(text)
    }
    SettingsNumberFieldFormatter {
        id: filterFormatter
    }
    LocaleNumberInputFormatter {
        id: localeFormatter
        numberLanguage: root.numberLanguage.length > 0 ? root.numberLanguage : "en"
    }
    // Dense: less room above and below the value than a form field.
    Binding {
        target: field.inputItem
        property: "topPadding"
        value: 8
    }
    Binding {
        target: field.inputItem
        property: "bottomPadding"
        value: 8
    }
    Binding {
        target: field.inputItem.background
        property: "implicitHeight"
        value: 40
    }
    MosaroAttributeChip {
        id: captionChip
        objectName: "labeledFieldCaption"
        visible: root.caption.length > 0
        anchors.right: parent.right
        y: field.height + 6
        width: Math.min(implicitWidth, root.width)
        isDark: root.isDark
        variant: MosaroAttributeChipVariant.Grey
        label: root.caption
    }
}
