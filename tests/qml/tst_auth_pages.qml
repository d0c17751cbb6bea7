import QtQuick
import QtQuick.Controls
import QtTest
import Quorvalin
import QuorvalinTest

// The sign-in, sign-up, verification and password pages in a navigator, over fake sign-in
// operations that the tests hold, release and fail.
Item {
    id: root
    width: 1280
    height: 800

    Component { id: navigatorComponent; StackView { anchors.fill: parent } }
    Component { id: loginPage; LoginPage {} }
    Component { id: signUpPage; SignUpPage {} }
    Component { id: verifyEmailPage; VerifyEmailPage {} }
    Component { id: forgotPasswordPage; ForgotPasswordPage {} }
    Component { id: newPasswordPage; NewPasswordPage {} }

    TestCase {
        id: testCase
        name: "AuthPages"
        when: windowShown

        property var navigator: null

        function initTestCase() {
            ErrorTestDriver.useVirtualClock()
        }

        function init() {
            AuthScreenTestDriver.install()
            navigator = createTemporaryObject(navigatorComponent, root)
            NavigationService.navigator = navigator
        }

        function cleanup() {
            AuthScreenTestDriver.uninstall()
            ErrorTestDriver.advance(10000)
            NavigationService.navigator = null
        }

        function open(component, properties) {
            const page = navigator.push(component, properties || {}, StackView.Immediate)
            verify(page)
            waitForRendering(page)
            return page
        }

        function setText(page, fieldName, text) {
            const field = findChild(page, fieldName)
            verify(field, fieldName)
            field.text = text
        }

        function press(page, objectName) {
            const button = findChild(page, objectName)
            verify(button, objectName)
            verify(button.visible, objectName + " is shown")
            mouseClick(button)
        }

        function snackMessages() {
            return ErrorTestDriver.shownViews("appSnackBar").map(view => view.message)
        }

        function errorOf(page, fieldName) {
            const line = findChild(findChild(page, fieldName), "errorText")
            return line && line.visible ? line.text : ""
        }

        // Gives queued work a few turns without letting a held operation go.
        function settle() {
            for (let turn = 0; turn < 5; ++turn)
                wait(10)
        }

        function calls(operation) {
            return AuthScreenTestDriver.calls(operation)
        }

        function test_aDoublePressStartsOneSignInAndAFailureKeepsTheFields() {
            AuthScreenTestDriver.hold("signIn")
            AuthScreenTestDriver.fail("signIn", "auth:wrong-password")
            const page = open(loginPage)
            setText(page, "loginEmailField", "  ayse@firma.com ")
            setText(page, "loginPasswordField", "secret")
            press(page, "loginSubmitButton")
            press(page, "loginSubmitButton")
            tryVerify(() => calls("signIn") === 1)
            // While it runs the button is busy and ignores presses.
            verify(!findChild(page, "loginSubmitButton").enabled)
            page.submit()
            settle()
            compare(calls("signIn"), 1)
            compare(AuthScreenTestDriver.arguments("signIn"), ["  ayse@firma.com ", "secret"])
            AuthScreenTestDriver.release("signIn")
            tryVerify(() => snackMessages().indexOf("Invalid E-Mail or password") >= 0)
            compare(findChild(page, "loginEmailField").text, "  ayse@firma.com ")
            compare(findChild(page, "loginPasswordField").text, "secret")
            verify(findChild(page, "loginSubmitButton").enabled)
            compare(navigator.currentItem, page)
        }

        function test_anInvalidFormSendsNothingAndShowsItsMessages() {
            const page = open(loginPage)
            setText(page, "loginEmailField", "   ")
            press(page, "loginSubmitButton")
            settle()
            compare(calls("signIn"), 0)
            compare(calls("requireConnectivity"), 0)
            compare(errorOf(page, "loginEmailField"), "E-Mail is required.")
            compare(errorOf(page, "loginPasswordField"), "Password is required.")
            setText(page, "loginEmailField", "ayse@firma")
            setText(page, "loginPasswordField", "x")
            press(page, "loginSubmitButton")
            settle()
            compare(calls("signIn"), 0)
            compare(errorOf(page, "loginEmailField"), "Invalid E-Mail")
            compare(errorOf(page, "loginPasswordField"), "")
        }

        function test_aSignInFailureAfterThePageClosedShowsNothing() {
            AuthScreenTestDriver.hold("signIn")
            AuthScreenTestDriver.fail("signIn", "auth:wrong-password")
            const page = open(loginPage)
            setText(page, "loginEmailField", "ayse@firma.com")
            setText(page, "loginPasswordField", "secret")
            press(page, "loginSubmitButton")
            tryVerify(() => calls("signIn") === 1)
            navigator.clear(StackView.Immediate)
            AuthScreenTestDriver.release("signIn")
            settle()
            compare(snackMessages(), [])
        }

        function test_anUnverifiedAddressReplacesTheSignInByTheVerificationPage() {
            AuthScreenTestDriver.fail("signIn", "notVerified")
            const page = open(loginPage)
            setText(page, "loginEmailField", " new@firma.com ")
            setText(page, "loginPasswordField", "secret")
            press(page, "loginSubmitButton")
            tryVerify(() => navigator.currentItem && navigator.currentItem.objectName === "verifyEmailPage")
            compare(navigator.depth, 1)
            compare(navigator.currentItem.email, "new@firma.com")
            compare(snackMessages(), [])
        }

        function test_aBlockedConnectivityCheckSaysNothing() {
            AuthScreenTestDriver.fail("requireConnectivity", "connectivity")
            const page = open(loginPage)
            setText(page, "loginEmailField", "ayse@firma.com")
            setText(page, "loginPasswordField", "secret")
            press(page, "loginSubmitButton")
            tryVerify(() => calls("requireConnectivity") === 1)
            tryVerify(() => findChild(page, "loginSubmitButton").enabled)
            compare(calls("signIn"), 0)
            compare(snackMessages(), [])
        }

        function test_theWaysToSignUpAndResetNeedTheCloud_data() {
            return [
                { tag: "with the cloud", cloud: true },
                { tag: "without the cloud", cloud: false },
            ]
        }
        function test_theWaysToSignUpAndResetNeedTheCloud(data) {
            AuthScreenTestDriver.setCloudAvailable(data.cloud)
            const page = open(loginPage)
            compare(findChild(page, "loginForgotPasswordLink").visible, data.cloud)
            compare(findChild(page, "loginCreateAccountLink").visible, data.cloud)
            if (!data.cloud)
                return
            press(page, "loginForgotPasswordButton")
            tryCompare(navigator, "depth", 2)
            compare(navigator.currentItem.objectName, "forgotPasswordPage")
            navigator.pop(StackView.Immediate)
            press(page, "loginCreateAccountButton")
            tryCompare(navigator, "depth", 2)
            compare(navigator.currentItem.objectName, "signUpPage")
        }

        function test_theLanguageAndThemeChoicesApplyAtOnce() {
            const page = open(loginPage)
            const language = findChild(page, "loginLanguageButton")
            compare(language.shortText, "EN")
            compare(language.options, ["en", "de", "tr"])
            compare(language.optionLabel("tr"), "Türkçe")
            language.choose("de")
            tryCompare(language, "shortText", "DE")
            compare(findChild(findChild(page, "authFormCardTitle"), "sectionLabel").text, "Anmelden")
            language.choose("en")
            tryCompare(language, "shortText", "EN")

            const theme = findChild(page, "loginThemeButton")
            compare(theme.iconGlyph, AppIcons.themeSystem)
            theme.choose(AppSettings.Dark)
            tryCompare(page, "isDark", true)
            compare(theme.iconGlyph, AppIcons.themeDark)
            theme.choose(AppSettings.System)
            tryCompare(page, "isDark", false)
        }

        function test_thePageStartStartsTheScheduledWork() {
            AuthScreenTestDriver.setLoading(true)
            open(loginPage)
            tryVerify(() => calls("startScheduledPostSignInWork") === 1)
            compare(calls("clearLoading"), 1)
        }

        function test_theRevocationBanner_data() {
            return [
                { tag: "administrator", admin: true, device: "Desk PC", ip: "10.0.0.1",
                  message: "Your session was ended by an administrator.", deviceLine: "", ipLine: "" },
                { tag: "other device", admin: false, device: "Desk PC", ip: "10.0.0.1",
                  message: "Your session was ended because your account was signed in from another device.",
                  deviceLine: "Device: Desk PC", ipLine: "IP Address: 10.0.0.1" },
                { tag: "other device, nothing known", admin: false, device: "", ip: "",
                  message: "Your session was ended because your account was signed in from another device.",
                  deviceLine: "", ipLine: "" },
            ]
        }
        function test_theRevocationBanner(data) {
            const page = open(loginPage)
            const banner = page.revocationBanner
            compare(banner.visible, false)
            banner.hasNotice = true
            banner.adminRevoked = data.admin
            banner.deviceName = data.device
            banner.ip = data.ip
            verify(banner.visible)
            compare(findChild(banner, "sessionRevocationMessage").text, data.message)
            const deviceLine = findChild(banner, "sessionRevocationDevice")
            compare(deviceLine.visible ? deviceLine.text : "", data.deviceLine)
            const ipLine = findChild(banner, "sessionRevocationIp")
            compare(ipLine.visible ? ipLine.text : "", data.ipLine)
        }

        function test_aDoublePressStartsOneSignUpThenTheVerificationPage() {
            AuthScreenTestDriver.hold("registerNewTenant")
            const page = open(signUpPage)
            setText(page, "signUpEmailField", " new@firma.com ")
            setText(page, "signUpPasswordField", "secret1")
            setText(page, "signUpConfirmField", "secret1")
            press(page, "signUpSubmitButton")
            press(page, "signUpSubmitButton")
            tryVerify(() => calls("registerNewTenant") === 1)
            page.submit()
            settle()
            compare(calls("registerNewTenant"), 1)
            AuthScreenTestDriver.release("registerNewTenant")
            tryVerify(() => navigator.currentItem && navigator.currentItem.objectName === "verifyEmailPage")
            compare(navigator.currentItem.email, "new@firma.com")
            compare(AuthScreenTestDriver.arguments("markPendingEmailVerification"), ["new@firma.com"])
        }

        function test_aMismatchedConfirmationSendsNothing() {
            const page = open(signUpPage)
            setText(page, "signUpEmailField", "new@firma.com")
            setText(page, "signUpPasswordField", "secret1")
            setText(page, "signUpConfirmField", "Secret1")
            press(page, "signUpSubmitButton")
            settle()
            compare(calls("registerNewTenant"), 0)
            compare(errorOf(page, "signUpConfirmField"), "Passwords do not match.")
            compare(errorOf(page, "signUpPasswordField"), "")
        }

        function test_aSignUpFailureAfterThePageClosedShowsNothing() {
            AuthScreenTestDriver.hold("registerNewTenant")
            AuthScreenTestDriver.fail("registerNewTenant", "auth:email-already-in-use")
            const page = open(signUpPage)
            setText(page, "signUpEmailField", "new@firma.com")
            setText(page, "signUpPasswordField", "secret1")
            setText(page, "signUpConfirmField", "secret1")
            press(page, "signUpSubmitButton")
            tryVerify(() => calls("registerNewTenant") === 1)
            navigator.clear(StackView.Immediate)
            AuthScreenTestDriver.release("registerNewTenant")
            settle()
            compare(snackMessages(), [])
            compare(calls("markPendingEmailVerification"), 0)
        }

        function test_twoQuickResendsSendOneMail() {
            AuthScreenTestDriver.hold("sendEmailVerification")
            const page = open(verifyEmailPage, { email: "new@firma.com" })
            // The desktop wording: the user clicks, nobody taps.
            compare(findChild(page, "verifyEmailMessage").text,
                    "We sent a verification link to new@firma.com. Open the link, then return here and click Continue.")
            press(page, "verifyEmailResendButton")
            tryVerify(() => calls("sendEmailVerification") === 1)
            verify(!findChild(page, "verifyEmailResendButton").enabled)
            verify(findChild(page, "verifyEmailResendSpinner").visible)
            page.controller.resend()
            settle()
            compare(calls("sendEmailVerification"), 1)
            AuthScreenTestDriver.release("sendEmailVerification")
            tryVerify(() => snackMessages().indexOf("Verification email sent.") >= 0)
            verify(findChild(page, "verifyEmailResendButton").enabled)
        }

        function test_continueBeforeTheLinkWasOpenedKeepsThePageUsable() {
            AuthScreenTestDriver.fail("finalizeSessionAfterEmailVerification", "notVerified")
            const page = open(verifyEmailPage, { email: "" })
            compare(findChild(page, "verifyEmailMessage").text,
                    "We sent a verification link to . Open the link, then return here and click Continue.")
            press(page, "verifyEmailContinueButton")
            tryVerify(() => snackMessages().indexOf("Your email is not verified yet. Open the link in your inbox first.") >= 0)
            verify(findChild(page, "verifyEmailContinueButton").enabled)
            compare(navigator.currentItem, page)
        }

        function test_aResendAnsweredAfterThePageClosedShowsNothing() {
            AuthScreenTestDriver.hold("sendEmailVerification")
            const page = open(verifyEmailPage, { email: "new@firma.com" })
            press(page, "verifyEmailResendButton")
            tryVerify(() => calls("sendEmailVerification") === 1)
            navigator.clear(StackView.Immediate)
            AuthScreenTestDriver.release("sendEmailVerification")
            settle()
            compare(snackMessages(), [])
        }

        function test_aResetRequestIsSentOnceAndThePageCloses() {
            AuthScreenTestDriver.hold("sendPasswordResetEmail")
            open(loginPage)
            const page = open(forgotPasswordPage)
            setText(page, "forgotPasswordEmailField", "ayse@firma.com")
            press(page, "forgotPasswordSubmitButton")
            press(page, "forgotPasswordSubmitButton")
            tryVerify(() => calls("sendPasswordResetEmail") === 1)
            AuthScreenTestDriver.release("sendPasswordResetEmail")
            tryVerify(() => snackMessages().indexOf("A password reset link was sent to your email.") >= 0)
            tryCompare(navigator, "depth", 1)
            compare(navigator.currentItem.objectName, "loginPage")
        }

        function test_aResetRequestWithoutTheCloudStays() {
            AuthScreenTestDriver.fail("sendPasswordResetEmail", "unavailable")
            const page = open(forgotPasswordPage)
            setText(page, "forgotPasswordEmailField", "not-an-address")
            press(page, "forgotPasswordSubmitButton")
            settle()
            compare(calls("sendPasswordResetEmail"), 0)
            compare(errorOf(page, "forgotPasswordEmailField"), "Invalid E-Mail")
            setText(page, "forgotPasswordEmailField", "ayse@firma.com")
            press(page, "forgotPasswordSubmitButton")
            tryVerify(() => snackMessages().indexOf("Password reset is currently unavailable.") >= 0)
            compare(navigator.currentItem, page)
            compare(findChild(page, "forgotPasswordEmailField").text, "ayse@firma.com")
        }

        function test_aNewPasswordEndsOnTheSignInPage() {
            AuthScreenTestDriver.setSignedInEmail("AYSE@firma.com")
            open(loginPage)
            const page = open(newPasswordPage, { email: "ayse@firma.com", oobCode: "code-1" })
            setText(page, "newPasswordField", "secret2")
            setText(page, "newPasswordConfirmField", "secret2")
            press(page, "newPasswordSubmitButton")
            tryVerify(() => snackMessages().indexOf("Your password was updated successfully.") >= 0)
            compare(AuthScreenTestDriver.arguments("confirmPasswordReset"), ["code-1", "secret2"])
            compare(calls("signOut"), 1)
            tryVerify(() => navigator.depth === 1 && navigator.currentItem.objectName === "loginPage")
            verify(navigator.currentItem !== page)
        }

        function test_aUsedResetCodeChangesNothing() {
            AuthScreenTestDriver.fail("confirmPasswordReset", "auth:invalid-action-code")
            const page = open(newPasswordPage, { email: "ayse@firma.com", oobCode: "used" })
            setText(page, "newPasswordField", "secret2")
            setText(page, "newPasswordConfirmField", "secret3")
            press(page, "newPasswordSubmitButton")
            settle()
            compare(calls("confirmPasswordReset"), 0)
            compare(errorOf(page, "newPasswordConfirmField"), "Passwords do not match")
            setText(page, "newPasswordConfirmField", "secret2")
            press(page, "newPasswordSubmitButton")
            tryVerify(() => snackMessages().indexOf("The request could not be completed. Please try again.") >= 0)
            compare(calls("signOut"), 0)
            compare(navigator.currentItem, page)
        }
    }
}
