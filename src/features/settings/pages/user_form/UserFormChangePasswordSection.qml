import QtQuick
import Quorvalin

// One's own password change, apart from the form's Save: its own fields, rules and button, which
// shows progress while the change runs. The fields are emptied after a change went through.
UserFormSectionCard {
    id: section

    objectName: "userFormChangePasswordSection"
    titleKey: "change_password_title"
    Component.onDestruction: submission.markGone()

    ChangePasswordController { id: rules }

    UserFormChangePasswordController {
        id: submission
        view: section
        onSucceeded: {
            for (const spec of [passwordForm.currentSpec, passwordForm.newSpec, passwordForm.confirmSpec])
                spec.text = ""
            passwordForm.form.resetValidation()
        }
    }

    ChangePasswordForm {
        id: passwordForm
        width: parent.width
        isDark: section.isDark
        controller: rules
        busy: submission.busy || rules.isLoading
        canSubmit: submission.canSubmit(currentSpec.text, newSpec.text, confirmSpec.text)
        submitAction: () => submission.submit(AppFormStateValidation.validateWithFeedback(passwordForm.form),
                                              currentSpec.text, newSpec.text)
    }
}
