import QtQuick
import Quorvalin

// A screen shown as a row of panes: the last one, two or three panes of the list show side by
// side; panes that do not fit stay alive, hidden, at their last width, so that bringing them back
// keeps their state. A new trailing pane zooms in, a removed one plays its exit at the trailing
// edge. Screens ask MosaroMultiPaneRules.shouldUse first and build their phone form otherwise.
// Each pane's view sits in a MosaroCompositionPaneScope that tells it which window paddings it
// keeps (paneLeftPadding, paneRightPadding).
Rectangle {
    id: layout

    property bool isDark: false
    property MosaroPane primaryPane: null
    property MosaroPane secondaryPane: null
    // Used only with a secondary pane.
    property MosaroPane tertiaryPane: null
    // Used only with a secondary and a tertiary pane.
    property list<MosaroPane> extraPanes
    property bool allowThreePanes: false
    // The window map AppShellLayout reads (padding, displayFeatures, rightToLeft, ...).
    property var metrics: ({})
    // Off with the platform's reduced-motion setting or where animations are muted.
    property bool animationsEnabled: true

    readonly property var panes: {
        const list = []
        if (primaryPane)
            list.push(primaryPane)
        if (primaryPane && secondaryPane) {
            list.push(secondaryPane)
            if (tertiaryPane) {
                list.push(tertiaryPane)
                for (let i = 0; i < extraPanes.length; ++i)
                    list.push(extraPanes[i])
            }
        }
        return list
    }
    readonly property int paneCount: panes.length
    readonly property int capacity: MosaroMultiPaneRules.columnCapacity(paneCount, allowThreePanes, width)
    readonly property int firstVisible: MosaroMultiPaneRules.firstVisiblePane(paneCount, capacity)
    readonly property var split: capacity === 2 ? MosaroMultiPaneRules.columnSplit(metrics, 2, width) : null
    // "idle", "opening" or "closing".
    readonly property string motion: motionState
    // The page transition's length, as the platform's zoom transition.
    readonly property int motionDuration: 300

    property string motionState: "idle"
    property real motionProgress: 1
    property var frames: ({})
    property var frameOrder: []
    property var closingFrame: null
    property var lastShape: null
    property bool ready: false

    color: MosaroColorTokens.resolve(isDark).scaffold
    clip: motionState !== "idle"

    // The pane's view (the content made from its component), or null.
    function paneContent(index) {
        const frame = paneFrame(index)
        return frame ? frame.content : null
    }
    function paneFrame(index) {
        return index >= 0 && index < frameOrder.length ? frameOrder[index] : null
    }

    function paneIdOf(pane, index) {
        if (pane.key !== "")
            return "key:" + pane.key
        return index + ":" + paneTypeOf(pane)
    }
    function paneTypeOf(pane) {
        return pane.typeName !== "" ? pane.typeName : String(pane.component)
    }
    // Read from the list itself: the count and capacity bindings may lag behind a change.
    function shapeNow() {
        const n = panes.length
        const last = n > 0 ? panes[n - 1] : null
        return {
            paneCount: n,
            capacity: MosaroMultiPaneRules.columnCapacity(n, allowThreePanes, width),
            lastKey: last && last.key !== "" ? last.key : undefined,
            lastType: last ? paneTypeOf(last) : ""
        }
    }

    function reconcile() {
        if (!ready)
            return
        const before = lastShape
        const after = shapeNow()
        const oldOrder = frameOrder
        const oldTrailing = oldOrder.length > 0 ? oldOrder[oldOrder.length - 1] : null
        const ids = panes.map((pane, i) => paneIdOf(pane, i))
        // The same panes again (a binding re-ran): nothing moves, a running motion goes on.
        if (before && ids.length === oldOrder.length && ids.every((id, i) => oldOrder[i].paneId === id)) {
            lastShape = after
            relayout()
            return
        }
        const kept = {}
        const order = []
        for (let i = 0; i < panes.length; ++i) {
            const id = ids[i]
            let frame = frames[id]
            if (!frame)
                frame = frameComponent.createObject(row, { paneId: id, pane: panes[i] })
            kept[id] = frame
            order.push(frame)
        }
        finishClosing()
        let leaving = null
        for (const id in frames) {
            if (kept[id])
                continue
            if (frames[id] === oldTrailing)
                leaving = frames[id]
            else
                frames[id].destroy()
        }
        frames = kept
        frameOrder = order
        lastShape = after

        const motion = before ? MosaroMultiPaneRules.paneMotion(before, after) : "none"
        relayout()
        if (motion === "closing" && leaving && animationsEnabled) {
            const width = leaving.width > 0 && leaving.shown ? leaving.width
                : MosaroMultiPaneRules.trailingColumnWidth(before.paneCount, before.capacity, layout.width, metrics)
            if (width > 0) {
                startClosing(leaving, width)
                return
            }
        }
        if (leaving)
            leaving.destroy()
        if (motion === "opening" && animationsEnabled)
            startOpening()
        else
            settle()
    }

    function startOpening() {
        motionAnimation.stop()
        motionState = "opening"
        motionAnimation.from = 0
        motionAnimation.to = 1
        motionAnimation.start()
    }

    function startClosing(frame, width) {
        motionAnimation.stop()
        closingFrame = frame
        frame.closing = true
        frame.visible = true
        frame.z = 1
        frame.width = width
        frame.height = layout.height
        frame.x = rightToLeft() ? 0 : layout.width - width
        // Framed as the second of two visible panes.
        frame.paneLeftPadding = rightToLeft() ? windowPadding("left") : 0
        frame.paneRightPadding = rightToLeft() ? 0 : windowPadding("right")
        motionState = "closing"
        motionAnimation.from = 1
        motionAnimation.to = 0
        motionAnimation.start()
    }

    function finishClosing() {
        if (!closingFrame)
            return
        closingFrame.destroy()
        closingFrame = null
    }

    function settle() {
        motionAnimation.stop()
        finishClosing()
        motionState = "idle"
        motionProgress = 1
    }

    function rightToLeft() {
        return metrics && metrics.rightToLeft === true
    }
    function windowPadding(side) {
        const padding = metrics && metrics.padding ? metrics.padding[side] : 0
        return typeof padding === "number" && isFinite(padding) ? padding : 0
    }

    // Places every pane: hidden ones in zero-width slots at their remembered width, visible ones
    // in the columns (a fixed leading width at a fold split), left to right or mirrored.
    function relayout() {
        if (!ready)
            return
        // Computed here rather than read from the bindings above, which may not have caught up
        // with a width change yet; a stale column count would remember a wrong width.
        const n = frameOrder.length
        const capacity = MosaroMultiPaneRules.columnCapacity(n, allowThreePanes, width)
        const firstVisible = MosaroMultiPaneRules.firstVisiblePane(n, capacity)
        const split = capacity === 2 ? MosaroMultiPaneRules.columnSplit(metrics, 2, width) : null
        const columns = Math.min(n, capacity)
        const gap = split ? split.gapWidth : 0
        const fixed = split ? split.leadingWidth : 0
        const flexibleCount = split ? columns - 1 : columns
        const flexible = flexibleCount > 0 ? Math.max(0, (width - fixed - gap) / flexibleCount) : 0
        const rtl = rightToLeft()
        let x = 0
        for (let i = 0; i < n; ++i) {
            const frame = frameOrder[i]
            const shown = i >= firstVisible
            frame.shown = shown
            frame.visible = shown
            frame.height = height
            if (!shown) {
                frame.width = MosaroMultiPaneRules.hiddenPaneWidth(frame.rememberedWidth)
                frame.x = rtl ? width - frame.width : 0
                frame.paneLeftPadding = windowPadding("left")
                frame.paneRightPadding = windowPadding("right")
                continue
            }
            const w = split && i === firstVisible ? fixed : flexible
            frame.width = w
            frame.x = rtl ? width - x - w : x
            if (MosaroMultiPaneRules.isRememberedWidth(w))
                frame.rememberedWidth = w
            const touchesLeft = rtl ? i === n - 1 : i === firstVisible
            const touchesRight = rtl ? i === firstVisible : i === n - 1
            frame.paneLeftPadding = columns <= 1 || touchesLeft ? windowPadding("left") : 0
            frame.paneRightPadding = columns <= 1 || touchesRight ? windowPadding("right") : 0
            x += w
            if (split && i === firstVisible)
                x += gap
        }
    }

    onPanesChanged: reconcile()
    onWidthChanged: {
        relayout()
        // The next motion compares against the columns the row shows now.
        if (lastShape)
            lastShape = shapeNow()
    }
    onHeightChanged: relayout()
    onCapacityChanged: relayout()
    onSplitChanged: relayout()
    onMetricsChanged: relayout()
    Component.onCompleted: {
        ready = true
        reconcile()
    }
    Component.onDestruction: motionAnimation.stop()

    NumberAnimation {
        id: motionAnimation
        target: layout
        property: "motionProgress"
        duration: layout.motionDuration
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.4, 0.0, 0.2, 1.0, 1.0, 1.0]
        onFinished: layout.settle()
    }

    Item {
        id: row
        anchors.fill: parent
    }

    Component {
        id: frameComponent

        MosaroCompositionPaneScope {
            id: frame

            property string paneId
            property MosaroPane pane
            property var content: null
            property bool shown: true
            property bool closing: false
            // The last positive width at which the pane showed; undefined before it showed.
            property var rememberedWidth: undefined
            readonly property bool animated: closing
                || (layout.motionState === "opening" && layout.frameOrder.length > 0
                    && layout.frameOrder[layout.frameOrder.length - 1] === frame && shown)
            readonly property real progress: animated ? layout.motionProgress : 1

            enabled: shown && !closing
            opacity: progress
            scale: 0.85 + 0.15 * progress
            transformOrigin: Item.Center

            Component.onCompleted: {
                if (pane && pane.component)
                    content = pane.component.createObject(frame, { width: Qt.binding(() => frame.width),
                                                                   height: Qt.binding(() => frame.height) })
            }
        }
    }
}
