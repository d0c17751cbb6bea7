import QtQuick
import Quorvalin

// Loads a view from `source` (or `sourceComponent`); when its component cannot be made, shows
// AppErrorFallbackWidget in its place and reports the failure to the error handler.
Item {
    id: guarded

    property url source
    property Component sourceComponent
    property bool isDark: AppSettings.isDark
    readonly property alias item: loader.item
    readonly property bool failed: failure !== ""
    // The component's error text, empty while it loads or once it is loaded.
    property string failure: ""

    implicitWidth: failed ? fallbackView.implicitWidth : (loader.item ? loader.item.implicitWidth : 0)
    implicitHeight: failed ? fallbackView.implicitHeight : (loader.item ? loader.item.implicitHeight : 0)

    property bool completed: false

    function reload() {
        if (!completed)
            return
        loader.sourceComponent = undefined
        failure = ""
        var component = sourceComponent
        if (!component && source.toString() !== "")
            component = Qt.createComponent(source, Component.PreferSynchronous)
        if (!component)
            return
        if (component.status === Component.Loading) {
            component.statusChanged.connect(function() { guarded.take(component) })
            return
        }
        take(component)
    }

    function take(component) {
        if (component.status === Component.Error) {
            failure = component.errorString()
            AppErrorHandler.reportFailedView(failure)
            return
        }
        if (component.status === Component.Ready)
            loader.sourceComponent = component
    }

    onSourceChanged: reload()
    onSourceComponentChanged: reload()
    Component.onCompleted: {
        completed = true
        reload()
    }

    Loader {
        id: loader
        anchors.fill: parent
        visible: !guarded.failed
        // Made from a ready component, its errors reach the handler as the engine's warnings.
        onStatusChanged: {
            if (status === Loader.Error && !guarded.failed)
                guarded.failure = "The view could not be created."
        }
    }

    AppErrorFallbackWidget {
        id: fallbackView
        anchors.fill: parent
        visible: guarded.failed
        isDark: guarded.isDark
    }
}
