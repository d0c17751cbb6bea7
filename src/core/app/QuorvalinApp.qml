import QtQuick
import QtQuick.Controls
import Quorvalin

// The application's root view: the root navigator with the splash as its first page, inside the
// page wrappers (text-scale limit, kit theme, landscape system UI, connectivity gate). A change
// of dark mode, language or font reaches the pages through their bindings; the navigator and
// its pages stay.
Item {
    id: root

    readonly property bool isDark: AppSettings.isDark
    // The system's text scale; nothing asks for one on the desktop (unset counts as 1).
    property var requestedTextScale: undefined
    readonly property real textScale: AppTextScaleLimit.clampedFactor(requestedTextScale)
    readonly property alias navigator: navigator

    // The page background; theme changes fade over 200 ms.
    Rectangle {
        anchors.fill: parent
        color: root.isDark ? "#0B1020" : "#E6E8F2"
        Behavior on color { ColorAnimation { duration: 200 } }
    }

    // The kit theme of the current brightness, its motion 200 ms and linear.
    Item {
        id: kitThemeScope
        objectName: "kitThemeScope"
        readonly property var kitTheme: root.isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
        readonly property int motionDuration: 200
        readonly property int motionEasing: Easing.Linear
        anchors.fill: parent

        AndroidPhoneLandscapeSystemUi {
            anchors.fill: parent

            // The blocking overlay lies over every page once the splash is gone.
            ConnectivityGate {
                id: connectivityGate
                objectName: "connectivityGate"
                anchors.fill: parent

                StackView {
                    id: navigator
                    objectName: "rootNavigator"
                    anchors.fill: parent
                    initialItem: splashPage

                    Component {
                        id: splashPage
                        SplashScreen {}
                    }
                }
            }
        }
    }

    AppFocusClearingNavigatorObserver {
        id: focusObserver
        navigator: navigator
    }

    // Dialogs and snack bars of code without a view of its own open over the root navigator.
    Component.onCompleted: NavigationService.navigator = navigator
}
