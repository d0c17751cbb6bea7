import QtQuick
import QtQuick.Templates as T
import Quorvalin

// The single-line input of every form: a label above the kit text field, optional prefix and
// suffix adornments, a password reveal control and an error line below. `text` is the caller's
// text (bind it; edits keep the binding, as with a TextField). With a validator the field is a
// form field: it registers with the enclosing AppForm, validates only when the form does, and
// shows the validator's error (or the forced one); without one it shows errorText.
// inputFormatters run on the user's edits only (AppInputFormatterBridge).
Item {
    id: root

    property bool isDark: false
    property string label
    property alias text: field.text
    property string hint
    property bool readOnly: false
    property bool obscureText: false
    property int keyboardType: AppInputKeyboard.Text
    property int textCapitalization: AppInputKeyboard.None
    property int textInputAction: Qt.EnterKeyNext
    property var autofillHints: []
    property bool autocorrect: true
    property bool enablePersonalizedLearning: true
    property bool enableSuggestions: true
    property list<QtObject> inputFormatters

    // Qt 6.4 does not pass a QML list property where C++ takes a list of objects; an array it does.
    function formatterArray(list) {
        const objects = []
        for (let i = 0; i < list.length; ++i)
            objects.push(list[i])
        return objects
    }
    // Negative: no limit.
    property int maxLength: -1
    property string prefixText
    property Component prefixLeading
    property Component prefixTrailing
    property real prefixEndPadding: AppLabeledTextFieldRules.defaultPrefixEndPadding
    property Component suffix
    // Wins over suffix and suffixText; its item gets `controller` (the kit field) when it has one.
    property Component suffixBuilder
    property string suffixText
    property int textAlign: TextInput.AlignLeft
    // function(text) returning an error text (or translation key) or nothing.
    property var validator: null
    property bool translateErrors: false
    property string errorText
    property bool forceErrorText: false
    property color fillColor: "transparent"
    property bool hasFillColor: false
    // The kit field, for focus and caret work by the caller.
    readonly property alias inputItem: field

    readonly property int variant: AppLabeledTextFieldRules.variant(obscureText, typeof validator === "function")
    readonly property bool isFormField: AppLabeledTextFieldRules.isFormVariant(variant)
    readonly property bool hasPrefix: AppLabeledTextFieldRules.hasPrefix(prefixText, prefixLeading !== null, prefixTrailing !== null)
    readonly property bool hasSuffix: AppLabeledTextFieldRules.hasSuffix(suffixBuilder !== null, suffix !== null, suffixText)
    readonly property bool hasError: AppLabeledTextFieldRules.showsError(variant, errorText, forceErrorText, formField.hasError)
    readonly property string shownError: {
        const message = AppLabeledTextFieldRules.errorMessage(variant, errorText, forceErrorText, formField.hasError, formField.error)
        return translateErrors && message.length > 0 ? LabelTranslation.translate(message) : message
    }
    readonly property bool textHidden: obscureText && field.hidden
    readonly property var effectiveAutofillHints: AppInputKeyboard.autofillHints(keyboardType, obscureText, autofillHints)

    signal changed(string text)
    signal submitted(string text)

    // Runs the validator now (the form does this for all its fields).
    function validate() { return formField.validate() }

    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light

    implicitWidth: Math.max(field.implicitWidth, labelText.implicitWidth)
    implicitHeight: column.implicitHeight

    AppFormField {
        id: formField
        item: root
        text: field.text
        validator: root.isFormField ? root.validator : null
    }

    // fillColor replaces the kit's fill in every state.
    Binding {
        target: field.background
        property: "color"
        value: root.fillColor
        when: root.hasFillColor
        restoreMode: Binding.RestoreBindingOrValue
    }

    AppInputFormatterBridge {
        target: field
        formatters: root.formatterArray(root.inputFormatters)
        maxLength: root.maxLength
    }

    Column {
        id: column
        width: root.width
        spacing: 0

        Text {
            id: labelText
            objectName: "labelText"
            visible: root.label.length > 0
            width: parent.width
            text: root.label
            font: root.kit.textFieldStyle.labelStyle.font
            color: root.kit.textFieldStyle.labelStyle.color
            bottomPadding: root.kit.textFieldStyle.labelPadding.bottom
            elide: Text.ElideRight
            Accessible.ignored: true
        }

        QuorvalinKitTextField {
            id: field
            objectName: "kitField"

            // The password's hidden state lives here while the field stays.
            property bool hidden: true

            width: parent.width
            isDark: root.isDark
            hasError: root.hasError
            enabled: root.enabled
            readOnly: root.readOnly
            placeholderText: root.hint
            horizontalAlignment: root.textAlign
            echoMode: root.obscureText && hidden ? TextInput.Password : TextInput.Normal
            passwordCharacter: "\u2022"
            selectByMouse: true
            persistentSelection: false
            inputMethodHints: AppInputKeyboard.inputMethodHints(root.keyboardType, root.textCapitalization,
                                                                root.autocorrect, root.enableSuggestions,
                                                                root.enablePersonalizedLearning, root.obscureText)
            EnterKey.type: root.textInputAction
            leftPadding: root.hasPrefix
                         ? AppLabeledTextFieldRules.prefixStartPadding + prefixRow.width + root.prefixEndPadding
                         : 12
            rightPadding: suffixArea.visible ? suffixArea.width + 4 : 12

            Accessible.name: root.label
            Accessible.passwordEdit: root.obscureText
            AppUnfocusOnTapOutside.enabled: true

            onTextChanged: root.changed(text)
            onAccepted: root.submitted(text)

            Row {
                id: prefixRow
                visible: root.hasPrefix
                x: AppLabeledTextFieldRules.prefixStartPadding
                anchors.verticalCenter: parent.verticalCenter
                spacing: 0

                Text {
                    objectName: "prefixText"
                    visible: root.prefixText.length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.prefixText
                    font: field.font
                    color: root.kit.colors.mutedForeground
                }
                Loader {
                    anchors.verticalCenter: parent.verticalCenter
                    sourceComponent: root.prefixLeading
                    active: root.prefixLeading !== null
                }
                Item {
                    width: AppLabeledTextFieldRules.prefixControlGap(root.prefixLeading !== null, root.prefixTrailing !== null)
                    height: 1
                }
                Loader {
                    anchors.verticalCenter: parent.verticalCenter
                    sourceComponent: root.prefixTrailing
                    active: root.prefixTrailing !== null
                }
            }

            Item {
                id: suffixArea
                visible: root.hasSuffix || AppLabeledTextFieldRules.showsRevealControl(root.obscureText, root.hasSuffix)
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: root.hasSuffix ? suffixContent.width : revealButton.width
                height: Math.max(suffixContent.height, revealButton.visible ? revealButton.height : 0)

                Row {
                    id: suffixContent
                    visible: root.hasSuffix
                    anchors.verticalCenter: parent.verticalCenter
                    Loader {
                        id: suffixLoader
                        anchors.verticalCenter: parent.verticalCenter
                        active: root.suffixBuilder !== null || root.suffix !== null
                        sourceComponent: root.suffixBuilder !== null ? root.suffixBuilder : root.suffix
                        onLoaded: {
                            if (root.suffixBuilder !== null && item && item.hasOwnProperty("controller"))
                                item.controller = field
                        }
                    }
                    Text {
                        objectName: "suffixText"
                        visible: !suffixLoader.active && root.suffixText.length > 0
                        anchors.verticalCenter: parent.verticalCenter
                        rightPadding: AppLabeledTextFieldRules.suffixTextEndPadding
                        text: root.suffixText
                        font: field.font
                        color: root.kit.colors.mutedForeground
                    }
                }

                Item {
                    id: revealButton
                    objectName: "revealButton"
                    visible: AppLabeledTextFieldRules.showsRevealControl(root.obscureText, root.hasSuffix)
                    anchors.verticalCenter: parent.verticalCenter
                    width: AppLabeledTextFieldRules.revealTargetSize
                    height: AppLabeledTextFieldRules.revealTargetSize
                    Accessible.role: Accessible.Button
                    Accessible.name: AppLabeledTextFieldRules.revealLabel(field.hidden, AppSettings.locale.name)
                    Accessible.onPressAction: toggle()

                    function toggle() {
                        if (root.enabled)
                            field.hidden = !field.hidden
                    }

                    AppFontIcon {
                        anchors.centerIn: parent
                        glyph: field.hidden ? AppIcons.showPassword : AppIcons.hidePassword
                        size: 20
                        color: root.enabled ? root.kit.colors.mutedForeground : root.kit.textFieldStyle.hintStyle.color
                    }
                    TapHandler {
                        enabled: root.enabled
                        onTapped: revealButton.toggle()
                    }
                    HoverHandler { cursorShape: Qt.PointingHandCursor; enabled: root.enabled }
                }
            }
        }

        Text {
            id: errorLine
            objectName: "errorText"
            visible: root.hasError && root.shownError.length > 0
            width: parent.width
            topPadding: 6
            text: root.shownError
            wrapMode: Text.Wrap
            font.family: field.font.family
            font.pixelSize: 13
            color: AppInputTheme.resolve(root.isDark).errorColor
        }
    }
}
