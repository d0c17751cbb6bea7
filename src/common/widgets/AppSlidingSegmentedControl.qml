import QtQuick
import Quorvalin

// One of a few labelled values, with a thumb that slides under the labels. Tapped or dragged:
// the label under the thumb lights up as it passes, and on release the thumb springs to the
// nearest segment, thrown further by the release speed. 44 high, labels 12 px.
//   AppSlidingSegmentedControl {
//       segments: [{ value: "pvc", label: "PVC" }, { value: "steel", label: "Steel" }]
//       value: material; changeAction: (chosen) => material = chosen
//   }
Item {
    id: control

    property bool isDark: false
    property var value
    // Called with the chosen segment's value; the owner sets `value` to accept it.
    property var changeAction: null
    // Left to right: { value, label }.
    property var segments: []
    property bool compact: false
    // edgeInsets replacing the default paddings, or null.
    property var segmentPadding: null
    property var trackPadding: null
    // Replaces the kit's muted track fill when set.
    property var trackColor: null
    property bool animationsDisabled: false

    readonly property var theme: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property var trackInsets: trackPadding ? trackPadding : segmentState.defaultTrackPadding(compact)
    readonly property var labelInsets: segmentPadding ? segmentPadding : segmentState.defaultSegmentPadding(compact)
    readonly property int highlightedIndex: segmentState.highlightedIndex
    readonly property real thumbOffset: segmentState.thumbOffset
    readonly property real thumbWidth: segmentState.thumbWidth
    // The gesture state, for tests and previews.
    readonly property alias thumbState: segmentState

    implicitHeight: 44
    height: 44
    implicitWidth: naturalRow.implicitWidth + trackInsets.left + trackInsets.right

    function segmentValues() {
        const values = []
        for (let i = 0; i < segments.length; ++i)
            values.push(segments[i].value)
        return values
    }

    AppSlidingSegmentedControlState {
        id: segmentState
        keys: control.segmentValues()
        value: control.value
        trackWidth: track.width - control.trackInsets.left - control.trackInsets.right
        animationsDisabled: control.animationsDisabled
        onChangeRequested: (chosen) => {
            if (typeof control.changeAction === "function")
                control.changeAction(chosen)
        }
    }

    // The segments at their natural widths, measured only.
    Row {
        id: naturalRow
        visible: false
        Repeater {
            model: control.segments
            Text {
                required property var modelData
                text: modelData.label
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 12
                font.weight: Font.Medium
                leftPadding: control.labelInsets.left
                rightPadding: control.labelInsets.right
            }
        }
    }

    Rectangle {
        id: track
        anchors.fill: parent
        radius: 14
        color: control.trackColor ? control.trackColor : control.theme.colors.muted
        border.width: control.theme.borderWidth
        border.color: control.theme.colors.border
        clip: true

        Item {
            id: inside
            anchors.fill: parent
            anchors.leftMargin: control.trackInsets.left
            anchors.topMargin: control.trackInsets.top
            anchors.rightMargin: control.trackInsets.right
            anchors.bottomMargin: control.trackInsets.bottom

            Rectangle {
                visible: control.thumbWidth > 0
                x: control.thumbOffset
                width: control.thumbWidth
                height: parent.height
                radius: 12
                color: control.theme.colors.primary
            }

            Row {
                id: labels
                height: parent.height
                Repeater {
                    model: control.segments
                    Item {
                        id: segment
                        required property var modelData
                        required property int index
                        readonly property bool highlighted: index === control.highlightedIndex
                        width: control.thumbWidth > 0 ? control.thumbWidth : label.implicitWidth
                        height: labels.height
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.label
                        Accessible.checked: highlighted

                        Text {
                            id: label
                            anchors.fill: parent
                            leftPadding: control.labelInsets.left
                            rightPadding: control.labelInsets.right
                            topPadding: control.labelInsets.top
                            bottomPadding: control.labelInsets.bottom
                            text: segment.modelData.label
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            wrapMode: Text.NoWrap
                            // Scaled down when it does not fit.
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 8
                            font.family: AppUiTypographyConstants.platformFontFamily
                            font.pixelSize: 12
                            font.weight: Font.Medium
                            lineHeight: control.compact ? 1.0 : 1.2
                            color: segment.highlighted ? control.theme.colors.primaryForeground
                                                       : control.theme.colors.mutedForeground
                            Behavior on color {
                                ColorAnimation {
                                    duration: 180
                                    easing.type: Easing.BezierSpline
                                    easing.bezierCurve: [0.25, 0.1, 0.25, 1.0, 1.0, 1.0]
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // Taps choose the segment under the finger; horizontal drags move the thumb.
    TapHandler {
        onTapped: (eventPoint) => {
            const point = labels.mapFromItem(control, eventPoint.position.x, eventPoint.position.y)
            const segment = labels.childAt(point.x, labels.height / 2)
            if (segment && segment.index !== undefined)
                segmentState.tap(segment.index)
        }
    }

    DragHandler {
        target: null
        yAxis.enabled: false
        property real lastX: 0
        property real releaseVelocity: 0
        onActiveChanged: {
            if (active) {
                lastX = 0
                releaseVelocity = 0
                segmentState.dragStart()
            } else {
                segmentState.dragEnd(releaseVelocity)
            }
        }
        onTranslationChanged: {
            if (!active)
                return
            segmentState.dragUpdate(translation.x - lastX)
            lastX = translation.x
        }
        onCentroidChanged: {
            if (active)
                releaseVelocity = centroid.velocity.x
        }
    }
}
