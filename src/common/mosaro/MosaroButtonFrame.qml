import QtQuick
import QtQuick.Layouts
import Quorvalin

// What the Mosaro buttons share: the rounded fill and border (radius 18), a ripple clipped to
// them, and the content row centred with 4 px at either side: the icon (or, while busy, a
// spinner), a gap and the label in at most two centred lines, cut with an ellipsis and the
// first to give way beside the icon. Without a tap action, or while busy, taps do nothing.
// Callers give the width.
Item {
    id: frame

    property string label
    property bool isDark: false
    property var tapAction: null
    // A glyph of AppIcons, or empty.
    property string icon
    property bool busy: false
    property real minimumHeight: 52
    property color fill: "transparent"
    property color borderColor: "transparent"
    property real borderWidth: 0
    property color contentColor: "black"
    property color iconColor: contentColor
    property real iconSize: 18
    property real iconGap: 6
    property real labelSize: 16
    property int labelWeight: Font.Medium

    readonly property bool hasAction: typeof tapAction === "function"
    readonly property bool interactive: hasAction && !busy
    readonly property real radius: 18
    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light

    function activate() {
        if (interactive)
            tapAction()
    }

    implicitWidth: row.implicitWidth + 2 * 4
    implicitHeight: Math.max(minimumHeight, Math.ceil(row.implicitHeight) + 2 * 8)
    activeFocusOnTab: interactive
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: activate()
    Keys.onReturnPressed: (event) => { activate(); event.accepted = true }
    Keys.onEnterPressed: (event) => { activate(); event.accepted = true }
    Keys.onSpacePressed: (event) => { activate(); event.accepted = true }

    Rectangle {
        objectName: "buttonBackground"
        anchors.fill: parent
        radius: frame.radius
        color: frame.fill
        border.width: frame.borderWidth
        border.color: frame.borderColor
    }

    // Hidden while inert: a disabled item still shows the hover highlight.
    AppItemRipple {
        anchors.fill: parent
        visible: frame.interactive
        enabled: frame.interactive
        isDark: frame.isDark
        cornerRadius: frame.radius
        foreground: frame.contentColor
    }

    RowLayout {
        id: row
        anchors.centerIn: parent
        width: Math.min(implicitWidth, frame.width - 2 * 4)
        spacing: frame.iconGap

        AppCircularProgress {
            objectName: "buttonSpinner"
            visible: frame.busy
            Layout.alignment: Qt.AlignVCenter
            size: frame.iconSize
            strokeWidth: 2
            color: frame.iconColor
        }
        AppFontIcon {
            objectName: "buttonIcon"
            visible: !frame.busy && frame.icon.length > 0
            Layout.alignment: Qt.AlignVCenter
            glyph: frame.icon
            size: frame.iconSize
            color: frame.iconColor
        }
        Text {
            objectName: "buttonLabel"
            Layout.fillWidth: true
            // Whole pixels: the layout rounds a fractional width down, which would wrap the last letter.
            Layout.preferredWidth: Math.ceil(implicitWidth)
            Layout.maximumWidth: Math.ceil(implicitWidth)
            Layout.alignment: Qt.AlignVCenter
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: frame.label
            color: frame.contentColor
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: frame.labelSize
            font.weight: frame.labelWeight
            font.capitalization: Font.MixedCase
        }
    }

    AppFocusOutline {
        isDark: frame.isDark
        targetRadius: frame.radius
    }

    HoverHandler {
        enabled: frame.interactive
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        objectName: "buttonTap"
        enabled: frame.interactive
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: frame.activate()
    }
}
