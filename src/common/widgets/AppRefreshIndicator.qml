import QtQuick
import Quorvalin

// Pull-to-refresh around a list: pulling the list down beyond its top while dragging shows a
// round indicator that follows the pull, turns with it and ticks once at 80 px; releasing it
// there runs refreshHandler and spins the indicator until the refresh ends. The list is the
// first Flickable among the children (lists nested deeper do not count).
Item {
    id: root

    // The caller's refresh: a function that returns nothing or a thenable (a Promise, a QCoro
    // task); the indicator spins until it settles. A failure is passed on after the clean-up.
    property var refreshHandler: null
    // How far the indicator travels below edgeOffset at full pull.
    property real displacement: 40
    // The top of the indicator's travel (the lists pass the safe-area top inset).
    property real edgeOffset: 0
    property bool isDark: false
    default property alias content: holder.data

    readonly property alias tracker: tracker
    readonly property alias gesture: gesture
    readonly property Flickable flickable: {
        for (let i = 0; i < holder.children.length; ++i) {
            const child = holder.children[i]
            if (typeof child.flicking === "boolean")
                return child
        }
        return null
    }
    readonly property var theme: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light

    function _minScrollExtent() {
        return flickable.originY - flickable.topMargin
    }
    function _onScrollNotification() {
        const extent = _minScrollExtent()
        tracker.scrollUpdated(extent, flickable.contentY, flickable.dragging)
        gesture.moved(tracker.overscroll(extent, flickable.contentY, flickable.dragging),
                      flickable.dragging)
    }
    function _handleRefresh() {
        tracker.refreshStarted()
        let outcome
        try {
            outcome = typeof refreshHandler === "function" ? refreshHandler() : undefined
        } catch (error) {
            _refreshEnded(false, error)
            return
        }
        if (outcome && typeof outcome.then === "function")
            outcome.then(() => _refreshEnded(true), (error) => _refreshEnded(false, error))
        else
            _refreshEnded(true)
    }
    function _refreshEnded(succeeded, error) {
        tracker.refreshFinished(succeeded, succeeded ? "" : String(error))
        gesture.refreshEnded()
    }

    AppPullToRefreshGesture {
        id: gesture
        onStatusReported: (status) => tracker.applyStatus(status)
        onRefreshRequested: root._handleRefresh()
    }

    AppRefreshPullTracker { id: tracker }

    Connections {
        target: root.flickable
        function onContentYChanged() { root._onScrollNotification() }
        function onDraggingChanged() {
            if (root.flickable.dragging)
                root._onScrollNotification()
            else
                gesture.released()
        }
        function onMovementEnded() { tracker.scrollEnded() }
    }

    Component.onDestruction: tracker.dispose()

    Item {
        id: holder
        anchors.fill: parent
    }

    // One turn per 900 ms while the refresh runs; back to 0 when it ends.
    NumberAnimation {
        id: _spinController
        target: indicator
        property: "spinValue"
        from: 0
        to: 1
        duration: tracker.spinPeriodMs
        loops: Animation.Infinite
        running: tracker.refreshing
        onStopped: indicator.spinValue = 0
    }

    Item {
        id: indicator
        objectName: "refreshIndicator"
        property real spinValue: 0
        readonly property real progress: tracker.progress

        visible: tracker.indicatorShown
        enabled: false
        width: tracker.indicatorSize
        height: tracker.indicatorSize
        x: (root.width - width) / 2
        y: tracker.indicatorTop(root.edgeOffset, root.displacement, progress)
        opacity: tracker.indicatorOpacity(tracker.refreshing, progress)
        scale: tracker.indicatorScale(tracker.refreshing, progress)

        // Elevation 2: a soft shadow a pixel below the disc.
        Rectangle {
            x: 0
            y: 1
            width: parent.width
            height: parent.height
            radius: width / 2
            color: Qt.rgba(0, 0, 0, 0.18)
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: root.theme.colors.background
            border.width: 0.5
            border.color: Qt.rgba(0, 0, 0, 0.06)
        }
        AppFontIcon {
            objectName: "refreshIcon"
            anchors.centerIn: parent
            glyph: AppIcons.refresh
            size: tracker.iconSize
            color: root.theme.colors.primary
            rotation: tracker.indicatorRotation(tracker.refreshing, indicator.progress,
                                                              indicator.spinValue)
        }
    }
}
