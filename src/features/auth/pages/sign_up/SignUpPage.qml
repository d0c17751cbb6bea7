import QtQuick
import QtQuick.Controls
import Quorvalin

// Self-registration of a new company: e-mail and password; the new account then verifies its
// address on the verification page, which replaces this one.
AppPageScaffold {
    id: page

    objectName: "signUpPage"
    isDark: AppSettings.isDark
    topBar: AuthSubPageAppBar {
        isDark: page.isDark
        titleKey: "sign_up_title"
        showsBack: true
    }

    readonly property var windowMetrics: ({ width: page.width, height: page.height })
    readonly property bool twoColumns: AuthFormLayoutRules.usesTwoColumnLayout(windowMetrics)
    readonly property alias controller: controller

    // Off the navigator the page is gone for its waits, even before it is destroyed.
    StackView.onRemoved: controller.pageShown = false

    function submit() {
        if (controller.submitting)
            return
        if (!AppFormStateValidation.validateWithFeedback(signUpForm.form))
            return
        controller.submit(signUpForm.emailSpec.text, signUpForm.passwordSpec.text)
    }

    function openVerifyEmail(email) {
        const view = page.StackView.view ? page.StackView.view : NavigationService.navigator
        if (view)
            view.replace(page, Qt.resolvedUrl("VerifyEmailPage.qml"), { email: email })
    }

    SignUpController {
        id: controller
        onAlert: (message) => AppSnackBar.show(page, message, AppSnackBarType.Alert)
        onRegistered: (email) => page.openVerifyEmail(email)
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
                titleKey: "sign_up_title"

                SignUpForm {
                    id: signUpForm
                    width: parent.width
                    isDark: page.isDark
                    busy: controller.submitting
                    submitAction: page.submit
                }
                LegalDocumentLinks {
                    width: parent.width
                    isDark: page.isDark
                    layout: LegalDocumentLinksLayout.Compact
                }
            }
        }
    }
}
