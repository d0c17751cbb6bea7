import QtQuick
import Quorvalin

// Review fixture for the splash in one state, without booting. The wrappers pick the state
// and the appearance:
//   scripts/screenshot --page tests/preview/gatekeeper/SplashBootingLight.qml --size 1280x800
//   scripts/screenshot --page tests/preview/gatekeeper/SplashNoticeDark.qml --size 420x860
SplashScreen {
    bootsOnStart: false
    isRetrying: false
    showsNotice: false
    statusKey: "splash_status_connecting_database"
}
