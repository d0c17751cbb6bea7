import QtQuick
import QtQuick.Controls
import Quorvalin

// The sign-in screen: e-mail and password, the language and theme before signing in, the ways
// to sign-up and to a password reset (with the cloud), why the last session ended, the version
// and the legal links. Success replaces every route by the shell; an unverified address gives
// way to the verification page. The sign-in's loading flag is the page's busy state.
AppPageScaffold {
    id: page

    objectName: "loginPage"
    isDark: AppSettings.isDark

    // The window's values as the shell's layout rules read them; the page fills its window.
    readonly property var windowMetrics: ({ width: page.width, height: page.height })
    readonly property bool twoColumns: AuthFormLayoutRules.usesTwoColumnLayout(windowMetrics)
    readonly property bool busy: controller.signingIn || AuthController.isLoading
    // The forgot-password link and the create-account row need the cloud.
    property bool cloudAvailable: controller.cloudAvailable
    readonly property alias controller: controller

    // Off the navigator the page is gone for its waits, even before it is destroyed.
    StackView.onRemoved: controller.pageShown = false
    readonly property alias revocationBanner: banner
    property bool alive: true

    function navigator() {
        return page.StackView.view ? page.StackView.view : NavigationService.navigator
    }

    function submit() {
        if (page.busy)
            return
        if (!AppFormStateValidation.validateWithFeedback(loginForm.form))
            return
        controller.signIn(loginForm.emailSpec.text, loginForm.passwordSpec.text)
    }

    function openVerifyEmail(email) {
        const view = navigator()
        if (view)
            view.replace(page, Qt.resolvedUrl("../sign_up/VerifyEmailPage.qml"), { email: email })
    }

    function openShell() {
        const root = NavigationService.navigator
        if (root)
            root.replace(null, Qt.resolvedUrl("../../../shell/pages/AppShellPage.qml"), { navigator: root })
    }

    function push(url) {
        const view = navigator()
        if (view)
            view.push(url)
    }

    LoginController {
        id: controller
        onFailed: (message) => AppSnackBar.show(page, message, AppSnackBarType.Alert)
        onEmailVerificationRequired: (email) => page.openVerifyEmail(email)
        onSignedIn: page.openShell()
    }

    // No page lies under this one: a back request leaves the application in the background.
    Keys.onBackPressed: (event) => {
        event.accepted = true
        controller.moveToBackground()
    }

    AuthFormScrollBody {
        id: body
        objectName: "loginScrollBody"
        anchors.fill: parent
        centring: true
        twoColumns: page.twoColumns

        AuthBrandFormLayout {
            isDark: page.isDark
            twoColumns: page.twoColumns
            preferenceControls: LoginPreferenceControls {
                isDark: page.isDark
                centered: true
            }
            formCard: AuthFormCard {
                isDark: page.isDark
                titleKey: "login_title"

                LoginForm {
                    id: loginForm
                    width: parent.width
                    isDark: page.isDark
                    busy: page.busy
                    cloudAvailable: page.cloudAvailable
                    submitAction: page.submit
                    forgotPasswordAction: () => page.push(Qt.resolvedUrl("../forgot_password/ForgotPasswordPage.qml"))
                    createAccountAction: () => page.push(Qt.resolvedUrl("../sign_up/SignUpPage.qml"))
                }
            }
            trailing: Column {
                topPadding: 16
                spacing: 12

                LoginVersionLabel {
                    width: parent.width
                    isDark: page.isDark
                }
                LegalDocumentLinks {
                    width: parent.width
                    isDark: page.isDark
                    layout: LegalDocumentLinksLayout.Compact
                }
            }
        }
    }

    LoginPreferenceToolbar {
        id: toolbar
        visible: !page.twoColumns
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        isDark: page.isDark
    }

    LoginSessionRevocationBanner {
        id: banner
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        isDark: page.isDark
    }

    // After the first frame: the loading flag of an abandoned sign-in goes, and the work still
    // scheduled after a sign-in starts.
    function startAfterFirstFrame() {
        if (alive)
            controller.startPage()
    }

    Component.onCompleted: Qt.callLater(page.startAfterFirstFrame)
    Component.onDestruction: alive = false
}
