import QtQuick
import QtQuick.Controls
import Quorvalin

// One sign-in screen in a navigator of its own, for screenshots:
//   scripts/screenshot --page tests/preview/auth_pages/AuthPagePreview.qml --size 844x390 \
//       -- screen=login dark=true banner=otherDevice
// screen: login, signUp, verify, forgot, newPassword. banner (sign-in only): none, otherDevice,
// otherDeviceBare (no device or address), admin.
Item {
    id: preview

    property string screen: "login"
    property bool dark: false
    property string banner: "none"

    readonly property var pages: ({
        login: "../../../src/features/auth/pages/login/LoginPage.qml",
        signUp: "../../../src/features/auth/pages/sign_up/SignUpPage.qml",
        verify: "../../../src/features/auth/pages/sign_up/VerifyEmailPage.qml",
        forgot: "../../../src/features/auth/pages/forgot_password/ForgotPasswordPage.qml",
        newPassword: "../../../src/features/auth/pages/forgot_password/NewPasswordPage.qml"
    })

    StackView {
        id: navigator
        anchors.fill: parent
    }

    Component.onCompleted: {
        AppSettings.themeMode = preview.dark ? AppSettings.Dark : AppSettings.Light
        NavigationService.navigator = navigator
        const properties = preview.screen === "verify" ? { email: "ayse@firma.com.tr" }
                         : preview.screen === "newPassword" ? { email: "ayse@firma.com.tr", oobCode: "preview" }
                         : {}
        const page = navigator.push(Qt.resolvedUrl(preview.pages[preview.screen]), properties, StackView.Immediate)
        // As with the cloud: the links to sign-up and reset show.
        if (preview.screen === "login")
            page.cloudAvailable = true
        if (preview.screen === "login" && preview.banner !== "none") {
            const shown = page.revocationBanner
            shown.hasNotice = true
            shown.adminRevoked = preview.banner === "admin"
            shown.deviceName = preview.banner === "otherDevice" ? "ThinkPad X1 Carbon" : ""
            shown.ip = preview.banner === "otherDevice" ? "203.0.113.24" : ""
        }
    }
}
