import QtQuick
import QtTest
import Quorvalin
import QuorvalinTest

// The change-password form in a small host, as the settings record hosts it: the host decides
// the button from the controller's canSubmit and runs the submission.
Item {
    id: root
    width: 480
    height: 640

    Column {
        id: host
        width: 420

        property int submissions: 0

        ChangePasswordController { id: rules }

        ChangePasswordForm {
            id: form
            width: parent.width
            controller: rules
            busy: rules.isLoading
            canSubmit: rules.canSubmit(form.currentSpec.text, form.newSpec.text, form.confirmSpec.text)
            submitAction: () => {
                if (AppFormStateValidation.validateWithFeedback(form.form))
                    host.submissions += 1
            }
        }
    }

    TestCase {
        name: "ChangePasswordForm"
        when: windowShown

        function init() {
            for (const name of ["changePasswordCurrentField", "changePasswordNewField", "changePasswordConfirmField"])
                findChild(form, name).text = ""
            wait(0)
            form.form.resetValidation()
            host.submissions = 0
        }

        function errorOf(fieldName) {
            const line = findChild(findChild(form, fieldName), "errorText")
            return line && line.visible ? line.text : ""
        }

        function test_eachFieldValidatesOnceChanged() {
            compare(errorOf("changePasswordNewField"), "")
            findChild(form, "changePasswordNewField").text = "abc"
            tryVerify(() => errorOf("changePasswordNewField") === "Password must be at least 6 characters")
            // Untouched fields stay quiet.
            compare(errorOf("changePasswordCurrentField"), "")
            compare(errorOf("changePasswordConfirmField"), "")
            findChild(form, "changePasswordConfirmField").text = "abd"
            tryVerify(() => errorOf("changePasswordConfirmField") === "Passwords do not match")
            findChild(form, "changePasswordNewField").text = "abcdef"
            tryVerify(() => errorOf("changePasswordNewField") === "")
        }

        function test_theButtonFollowsCanSubmit_data() {
            return [
                { tag: "all valid", current: "old-pass", next: "new-pass", confirm: "new-pass", enabled: true },
                { tag: "new equals current", current: "same-pass", next: "same-pass", confirm: "same-pass", enabled: false },
                { tag: "five characters", current: "old-pass", next: "abcde", confirm: "abcde", enabled: false },
                { tag: "trailing blank", current: "old-pass", next: "new-pass", confirm: "new-pass ", enabled: false },
            ]
        }
        function test_theButtonFollowsCanSubmit(data) {
            findChild(form, "changePasswordCurrentField").text = data.current
            findChild(form, "changePasswordNewField").text = data.next
            findChild(form, "changePasswordConfirmField").text = data.confirm
            const button = findChild(form, "changePasswordSubmitButton")
            compare(button.enabled, data.enabled)
            mouseClick(button)
            compare(host.submissions, data.enabled ? 1 : 0)
        }
    }
}
