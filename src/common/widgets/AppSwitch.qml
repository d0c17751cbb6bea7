import QtQuick
import Quorvalin

// The on/off control: a 58 × 28 stadium track with a wide thumb that is tapped or dragged,
// springs into place, stretches while it travels and swells while pressed. Without a change
// action, or when not enabled, it is drawn at half opacity and ignores the pointer.
Item {
    id: control

    property bool isDark: false
    property bool value: false
    // Called with the wanted value; the owner sets `value` to accept it.
    property var changeAction: null
    property bool animationsDisabled: false

    readonly property bool hasAction: typeof changeAction === "function"
    readonly property real progress: switchState.progress
    readonly property bool pressed: switchState.pressed
    // The gesture state, for tests and previews.
    readonly property alias thumbState: switchState

    implicitWidth: AppStadiumSwitchPaint.trackWidth
    implicitHeight: AppStadiumSwitchPaint.trackHeight
    opacity: enabled ? 1 : 0.5

    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: value
    Accessible.onToggleAction: toggleFromKeyboard()

    // Reached with Tab; Space toggles it like a tap.
    activeFocusOnTab: hasAction && enabled
    Keys.onSpacePressed: (event) => { toggleFromKeyboard(); event.accepted = true }

    function toggleFromKeyboard() {
        if (hasAction && enabled)
            changeAction(!value)
    }

    AppSwitchState {
        id: switchState
        value: control.value
        enabled: control.enabled
        acceptsChanges: control.hasAction
        animationsDisabled: control.animationsDisabled
        onToggleRequested: (wanted) => {
            if (control.hasAction)
                control.changeAction(wanted)
        }
    }

    TapHandler {
        onPressedChanged: {
            if (pressed)
                switchState.tapDown()
        }
        onTapped: switchState.tapUp()
        onCanceled: switchState.tapCancel()
    }

    DragHandler {
        id: drag
        target: null
        yAxis.enabled: false
        property real lastX: 0
        property real releaseVelocity: 0
        onActiveChanged: {
            if (active) {
                lastX = 0
                switchState.dragStart()
            } else {
                switchState.dragEnd(releaseVelocity)
            }
        }
        onTranslationChanged: {
            if (!active)
                return
            switchState.dragUpdate(translation.x - lastX)
            lastX = translation.x
        }
        onCentroidChanged: {
            if (active)
                releaseVelocity = centroid.velocity.x
        }
        onCanceled: switchState.dragCancel()
    }

    // The green glow under the track, as soft rings (no shader effects).
    Repeater {
        model: 3
        Rectangle {
            required property int index
            anchors.fill: parent
            anchors.margins: -index * 1.5
            anchors.topMargin: 1 - index * 1.5
            anchors.bottomMargin: -1 - index * 1.5
            radius: height / 2
            color: "transparent"
            border.width: 1.5
            border.color: AppStadiumSwitchPaint.glow(control.progress)
            opacity: 1 - index / 3
        }
    }

    Rectangle {
        id: track
        anchors.fill: parent
        radius: 14
        border.width: 1
        border.color: AppStadiumSwitchPaint.trackBorder(control.progress, control.isDark)
        gradient: Gradient {
            GradientStop { position: 0; color: AppStadiumSwitchPaint.trackTop(control.progress, control.isDark) }
            GradientStop { position: 1; color: AppStadiumSwitchPaint.trackBase(control.progress, control.isDark) }
        }
    }

    Item {
        id: thumb
        readonly property real stretch: AppStadiumSwitchPaint.thumbStretch(control.progress)
        x: switchState.offset + 2
        y: 2
        width: AppStadiumSwitchPaint.thumbWidth
        height: AppStadiumSwitchPaint.thumbHeight
        scale: control.pressed ? AppStadiumSwitchPaint.pressedScale : 1
        transform: Scale {
            xScale: thumb.stretch
            origin.x: AppStadiumSwitchPaint.stretchAnchoredRight(control.progress) ? thumb.width : 0
        }

        // Shadow: black at 18 %, 1 down, blur 3.
        Repeater {
            model: 2
            Rectangle {
                required property int index
                anchors.fill: parent
                anchors.margins: -index
                anchors.topMargin: 1 - index
                anchors.bottomMargin: -1 - index
                radius: height / 2
                color: Qt.rgba(0, 0, 0, 0.09)
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: 12
            border.width: 0.5
            border.color: Qt.rgba(0, 0, 0, 0.10)
            gradient: Gradient {
                GradientStop { position: 0; color: AppStadiumSwitchPaint.thumbGradientTop(control.isDark) }
                GradientStop { position: 0.55; color: AppStadiumSwitchPaint.thumbColor(control.isDark) }
                GradientStop { position: 1; color: AppStadiumSwitchPaint.thumbGradientBottom(control.isDark) }
            }
        }
        // The glossy band near the top.
        Rectangle {
            x: 6.72
            y: 3.36
            width: parent.width - 2 * 6.72
            height: 7.68
            radius: height / 2
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.40) }
                GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
            }
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: 1
            radius: 11
            color: "transparent"
            border.width: 1
            border.color: AppStadiumSwitchPaint.thumbInnerOutline(control.isDark)
        }
    }

    AppFocusOutline {
        isDark: control.isDark
        targetRadius: control.height / 2
    }
}
