import QtQuick
import QtQuick.Controls
import Quorvalin

// The root navigator's first page: runs the boot checks under the logo, a spinner and a status
// line, then replaces itself with the page that follows, or shows a notice with a retry button
// when the network is missing. The state and its timing live in SplashScreenState.
AppPageScaffold {
    id: splash

    // Previews show one state without booting.
    property bool bootsOnStart: true
    property bool isRetrying: screenState.isRetrying
    property bool showsNotice: screenState.showsNotice
    property string noticeMessageKey: screenState.noticeMessageKey
    property string statusKey: SplashController.statusKey
    readonly property alias bootState: screenState
    property bool alive: true

    objectName: "splashScreen"
    isDark: AppSettings.isDark

    function pageUrl(destination) {
        if (destination === SplashScreenState.ToVerifyEmail)
            return Qt.resolvedUrl("../../auth/pages/sign_up/VerifyEmailPage.qml")
        if (destination === SplashScreenState.ToLogin)
            return Qt.resolvedUrl("../../auth/pages/login/LoginPage.qml")
        return Qt.resolvedUrl("../../shell/pages/AppShellPage.qml")
    }

    function openDestination(destination, email) {
        const navigator = NavigationService.navigator
        if (!navigator || typeof navigator.replace !== "function")
            return
        const properties = destination === SplashScreenState.ToVerifyEmail ? { email: email }
                         : destination === SplashScreenState.ToAppShell ? { navigator: navigator }
                         : {}
        navigator.replace(splash, pageUrl(destination), properties)
    }

    SplashScreenState {
        id: screenState
        onDestinationReady: (destination, email) => splash.openDestination(destination, email)
    }

    Column {
        id: content
        anchors.centerIn: parent
        width: parent.width
        // Taps wait while a retry runs.
        enabled: !splash.isRetrying

        LoginBrandLogo {
            anchors.horizontalCenter: parent.horizontalCenter
        }
        Item { width: 1; height: 24 }
        SplashTitle {
            anchors.horizontalCenter: parent.horizontalCenter
            isDark: splash.isDark
        }
        Item { width: 1; height: 48 }

        Column {
            width: parent.width
            visible: !splash.showsNotice
            spacing: 16

            SplashLoading {
                objectName: "splashLoading"
                anchors.horizontalCenter: parent.horizontalCenter
                isDark: splash.isDark
            }
            SplashStatusLabel {
                objectName: "splashStatusLabel"
                width: parent.width
                isDark: splash.isDark
                statusKey: splash.statusKey
            }
        }

        Column {
            width: parent.width
            visible: splash.showsNotice

            Item { width: 1; height: 16 }
            // Made only with a notice to show, and loaded by URL: as an inline component its
            // types and their imports would load with the splash, before the first frame.
            Loader {
                width: parent.width
                active: splash.showsNotice
                source: Qt.resolvedUrl("../widgets/SplashConnectivityNotice.qml")
                onLoaded: {
                    item.objectName = "splashConnectivityNotice"
                    item.isDark = Qt.binding(() => splash.isDark)
                    item.messageKey = Qt.binding(() => splash.noticeMessageKey)
                    item.retryAction = function() { screenState.retryBoot() }
                }
            }
        }
    }

    Component.onCompleted: {
        if (!bootsOnStart)
            return
        screenState.start()
        // After the first frame: the splash is on screen.
        Qt.callLater(splash.markShown)
    }
    Component.onDestruction: alive = false

    function markShown() {
        if (alive)
            screenState.markFirstFrameShown()
    }
}
