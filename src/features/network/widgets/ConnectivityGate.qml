import QtQuick
import Quorvalin

// Wraps the whole application: its content fills the window, and while a connectivity failure
// is published (and the splash is gone) the blocking overlay lies over it, taking every tap and
// key, so that neither back nor Escape leaves the page underneath.
//     ConnectivityGate { anchors.fill: parent; RootNavigator { anchors.fill: parent } }
Item {
    id: gate

    default property alias content: contentSlot.data
    property bool isDark: AppSettings.isDark
    property bool overlayShown: NetworkController.overlayShown
    property string titleKey: NetworkController.titleKey
    property string messageKey: NetworkController.messageKey
    property bool checking: NetworkController.isChecking
    property var retryAction: function() { NetworkController.retry() }
    // The root view asks before it pops a route.
    readonly property bool backNavigationAllowed: !overlayShown

    Item {
        id: contentSlot
        objectName: "connectivityGateContent"
        anchors.fill: parent
        // Keys of the page underneath are cut off while the overlay is up.
        enabled: !gate.overlayShown
    }

    // Made only while it is shown, and loaded by URL: as an inline component its types and
    // their imports would load with the gate, before the first frame.
    Loader {
        id: overlay
        objectName: "connectivityBlockingOverlay"
        anchors.fill: parent
        active: gate.overlayShown
        visible: active
        source: Qt.resolvedUrl("ConnectivityBlockingOverlay.qml")
        onLoaded: {
            item.isDark = Qt.binding(() => gate.isDark)
            item.titleKey = Qt.binding(() => gate.titleKey)
            item.messageKey = Qt.binding(() => gate.messageKey)
            item.checking = Qt.binding(() => gate.checking)
            item.retryAction = Qt.binding(() => gate.retryAction)
            forceActiveFocus()
        }
    }

    // The device's connectivity is watched from the window's first frame on: the network
    // monitor loads its backend on this thread, and the first frame need not wait for it. The
    // boot's own connectivity check comes later and asks the monitor itself.
    property bool watchesConnectivity: false
    Connections {
        target: gate.Window.window
        enabled: !gate.watchesConnectivity
        function onFrameSwapped() {
            gate.watchesConnectivity = true
            NetworkController.bind()
        }
    }
}
