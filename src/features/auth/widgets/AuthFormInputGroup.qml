import QtQuick
import Quorvalin

// The text fields of a sign-in form, one under the other, 8 apart, from field specs
// (AuthFormInputFieldSpec). They sit in the group's form, which validates them when the page
// submits (`form`), inside a shake that answers a failed validation. Validators return keys; the
// fields translate them.
AppShake {
    id: root

    property bool isDark: false
    property list<AuthFormInputFieldSpec> specs
    // Validate each field as soon as the user has changed it (the change-password form).
    property bool validatesOnInteraction: false

    readonly property alias form: form
    // Whether the fields would form one credentials group for the platform's autofill.
    readonly property bool usesAutofillGroup: {
        const hints = []
        for (let i = 0; i < specs.length; ++i)
            hints.push(specs[i].autofillHints)
        return AuthFormFieldRules.usesAutofillGroup(hints)
    }

    // The field made for a spec, or null.
    function fieldAt(index) {
        return repeater.itemAt(index)
    }

    implicitWidth: form.implicitWidth
    implicitHeight: form.implicitHeight

    AppForm {
        id: form
        width: root.width
        implicitWidth: fields.implicitWidth
        implicitHeight: fields.implicitHeight

        Column {
            id: fields
            width: parent.width
            spacing: 8

            Repeater {
                id: repeater
                model: root.specs.length

                AppLabeledTextField {
                    id: field

                    required property int index
                    readonly property AuthFormInputFieldSpec spec: root.specs[index]

                    objectName: spec.fieldName
                    width: fields.width
                    isDark: root.isDark
                    label: LabelTranslation.translate(spec.labelKey)
                    text: spec.text
                    obscureText: spec.obscureText
                    keyboardType: AuthFormFieldRules.keyboardType(spec.isEmail, spec.obscureText)
                    textCapitalization: AuthFormFieldRules.capitalization(spec.isEmail, spec.obscureText)
                    textInputAction: AuthFormFieldRules.keyboardAction(spec.textInputAction, index, root.specs.length)
                    autofillHints: spec.autofillHints
                    autocorrect: !spec.isEmail && !spec.obscureText
                    translateErrors: true
                    validator: typeof spec.validator === "function"
                               ? function (value) {
                                   const key = spec.validator(value)
                                   return key ? key : null
                               }
                               : null

                    onChanged: (value) => {
                        spec.text = value
                        // After this change has reached the field's form entry.
                        if (root.validatesOnInteraction)
                            Qt.callLater(field.validate)
                    }
                    onSubmitted: {
                        if (typeof spec.submitAction === "function")
                            spec.submitAction()
                    }
                }
            }
        }
    }
}
