import QtQuick
import QtTest
import Quorvalin
import QuorvalinTest

Item {
    id: root
    width: 420
    height: 900

    property int changes: 0

    Column {
        width: 360
        spacing: 8

        AppLabeledTextField {
            id: decimalField
            width: parent.width
            label: "Adjustment"
            keyboardType: AppInputKeyboard.SignedDecimalNumber
            autocorrect: true
            autofillHints: ["email"]
            inputFormatters: [ SignedLocaleDecimalInputFormatter { decimalSeparator: ","; maxIntegerDigits: 2; maxFractionDigits: 2 } ]
            onChanged: root.changes += 1
        }
        AppLabeledTextField {
            id: password
            width: parent.width
            label: "Password"
            obscureText: true
        }
        AppLabeledTextField {
            id: passwordWithSuffix
            width: parent.width
            obscureText: true
            suffixText: "kg"
        }
        AppLabeledTextField {
            id: plain
            width: parent.width
            label: "Plain"
            maxLength: 5
        }
        AppTextArea {
            id: area
            width: parent.width
            label: "Notes"
            textCapitalization: AppInputKeyboard.Characters
            maxLength: 6
        }
        AppShake {
            id: shake
            width: parent.width
            AppForm {
                id: form
                width: parent.width
                implicitHeight: formColumn.implicitHeight
                Column {
                    id: formColumn
                    width: parent.width
                    AppLabeledTextField {
                        id: requiredField
                        width: parent.width
                        label: "Name"
                        errorText: "server says no"
                        validator: function (text) { return text.length > 0 ? null : "Required" }
                    }
                    AppLabeledTextField {
                        id: phoneField
                        width: parent.width
                        translateErrors: true
                        validator: function (text) { return text.length > 3 ? null : "create_offer_phone_format_error" }
                    }
                }
            }
        }
    }

    TestCase {
        name: "AppTextInputs"
        when: windowShown

        function init() {
            AppSettingsDriver.setDeviceLocaleName("en_US")
            AppSettings.locale = Qt.locale("en")
            decimalField.text = ""
            plain.text = ""
            area.text = ""
            requiredField.text = ""
            requiredField.forceErrorText = false
            phoneField.text = ""
            form.resetValidation()
            root.changes = 0
        }

        function typeText(item, text) {
            item.inputItem.forceActiveFocus()
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function test_typingIntoADecimalFieldFormatsEachEdit() {
            typeText(decimalField, "12.345")
            compare(decimalField.text, "12,34")
            compare(decimalField.inputItem.cursorPosition, 5)
            decimalField.text = ""
            typeText(decimalField, "-a1-2")
            compare(decimalField.text, "-12")
            verify(root.changes > 0)
        }

        function test_textTheProgramSetsIsNotFormatted() {
            decimalField.text = "abc 123"
            compare(decimalField.text, "abc 123")
            area.text = "lower case stays"
            compare(area.text, "lower case stays")
            // The next edit starts from what the program set.
            typeText(decimalField, "9")
            compare(decimalField.text, "12")
        }

        function test_numericKeyboardSendsNoTypingAids() {
            const hints = decimalField.inputItem.inputMethodHints
            verify(hints & Qt.ImhFormattedNumbersOnly)
            verify(hints & Qt.ImhNoPredictiveText)
            compare(decimalField.effectiveAutofillHints, [])
        }

        function test_textAreaCapitalisesTypedLettersWithThePlainCapitalI() {
            AppSettings.locale = Qt.locale("tr_TR")
            typeText(area, "isim")
            compare(area.text, "ISIM")
            typeText(area, "xyz")
            compare(area.text, "ISIMXY")
        }

        function test_maximumLengthRefusesFurtherCharacters() {
            typeText(plain, "abcdefg")
            compare(plain.text, "abcde")
        }

        function test_textAreaShowsFourLinesWhenEmpty() {
            const field = area.inputItem
            verify(field.height >= 4 * area.lineHeight + field.topPadding + field.bottomPadding - 1)
        }

        function test_passwordStartsHiddenAndTheRevealButtonFlipsIt() {
            compare(password.inputItem.echoMode, TextInput.Password)
            compare(password.inputItem.passwordCharacter, "\u2022")
            compare(password.effectiveAutofillHints, ["password"])
            const reveal = findChild(password, "revealButton")
            verify(reveal.visible)
            compare(reveal.Accessible.name, "Show password")
            mouseClick(reveal)
            compare(password.inputItem.echoMode, TextInput.Normal)
            compare(reveal.Accessible.name, "Hide password")
            password.enabled = false
            mouseClick(reveal)
            compare(password.inputItem.echoMode, TextInput.Normal)
            password.enabled = true
            mouseClick(reveal)
            compare(password.inputItem.echoMode, TextInput.Password)
            verify(!findChild(passwordWithSuffix, "revealButton").visible)
            verify(findChild(passwordWithSuffix, "suffixText").visible)
        }

        function test_formFieldsShowErrorsOnlyAfterTheFormValidates() {
            // errorText alone shows nothing on a form field.
            verify(!requiredField.hasError)
            typeText(requiredField, "")
            verify(!requiredField.hasError)
            verify(!form.validate())
            verify(requiredField.hasError)
            compare(requiredField.shownError, "Required")
            compare(phoneField.shownError, "Enter a valid phone number")
            verify(findChild(phoneField, "errorText").visible)
            requiredField.text = "Ada"
            phoneField.text = "5551234"
            verify(requiredField.hasError)
            verify(form.validate())
            verify(!requiredField.hasError)
            verify(!findChild(phoneField, "errorText").visible)
        }

        function test_aForcedErrorWithoutTextPutsTheFieldInTheErrorState() {
            requiredField.text = "Ada"
            requiredField.errorText = ""
            requiredField.forceErrorText = true
            verify(requiredField.hasError)
            compare(requiredField.shownError, "")
            verify(requiredField.inputItem.hasError)
            requiredField.errorText = "server says no"
        }

        function test_aFailedFormValidationShakesTheForm() {
            verify(!shake.running)
            verify(!AppFormStateValidation.validateWithFeedback(form))
            verify(shake.running)
            tryVerify(function () { return shake.offset !== 0 })
            tryVerify(function () { return !shake.running })
            compare(shake.offset, 0)
            requiredField.text = "Ada"
            phoneField.text = "5551234"
            verify(AppFormStateValidation.validateWithFeedback(form))
            verify(!shake.running)
        }
    }
}
