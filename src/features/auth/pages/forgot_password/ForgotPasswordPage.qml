import QtQuick
import QtQuick.Controls
import Quorvalin

// Asks for a password reset link by e-mail; closes once the link is on its way.
AppPageScaffold {
    id: page

    objectName: "forgotPasswordPage"
    isDark: AppSettings.isDark
    topBar: AuthSubPageAppBar {
        isDark: page.isDark
        titleKey: "forgot_password_title"
        showsBack: true
    }

    readonly property var windowMetrics: ({ width: page.width, height: page.height })
    readonly property bool twoColumns: AuthFormLayoutRules.usesTwoColumnLayout(windowMetrics)
    readonly property alias controller: controller

    // Off the navigator the page is gone for its waits, even before it is destroyed.
    StackView.onRemoved: controller.pageShown = false

    function submit() {
        if (controller.busy)
            return
        if (!AppFormStateValidation.validateWithFeedback(forgotForm.form))
            return
        controller.submit(forgotForm.emailSpec.text)
    }

    function close() {
        const view = page.StackView.view
        if (view && view.depth > 1)
            view.pop()
    }

    ForgotPasswordController {
        id: controller
        onFailed: (message) => AppSnackBar.show(page, message, AppSnackBarType.Alert)
        onSent: (message) => {
            AppSnackBar.show(page, message, AppSnackBarType.Info)
            page.close()
        }
    }

    AuthFormScrollBody {
        anchors.fill: parent
        centring: false
        twoColumns: page.twoColumns
        safeTop: page.contentTopPadding
        safeBottom: page.contentBottomPadding

        AuthBrandFormLayout {
            isDark: page.isDark
            twoColumns: page.twoColumns
            formCard: AuthFormCard {
                isDark: page.isDark
                titleKey: "forgot_password_title"

                ForgotPasswordForm {
                    id: forgotForm
                    width: parent.width
                    isDark: page.isDark
                    busy: controller.busy
                    submitAction: page.submit
                    controller: page.controller
                }
            }
        }
    }
}
