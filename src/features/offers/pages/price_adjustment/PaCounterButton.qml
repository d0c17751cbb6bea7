import QtQuick
import Quorvalin

// The stepper button of the price page: a 36 × 36 box with a painted minus or plus. Enabled
// exactly when it has an action; shrinks a little while pressed.
Rectangle {
    id: button

    property bool isDark: false
    property bool plus: false
    property var tapAction: null

    readonly property bool hasAction: typeof tapAction === "function"
    readonly property var colors: MosaroColorTokens.resolve(isDark)
    // Half the glyph's line: the shortest side of the 18 × 18 area over two, less 2.5.
    readonly property real halfLength: 18 / 2 - 2.5
    readonly property real stroke: 1.75
    readonly property color glyphColor: hasAction ? colors.textPrimary : colors.textHint

    enabled: hasAction
    implicitWidth: 36
    implicitHeight: 36
    radius: 8
    color: hasAction ? colors.card : colors.surfaceSubtle
    border.width: 1
    border.color: colors.border
    scale: tap.pressed && hasAction ? 0.93 : 1
    activeFocusOnTab: hasAction
    AppFocusOutline {
        isDark: button.isDark
        targetRadius: button.radius
    }
    Accessible.role: Accessible.Button
    Accessible.name: plus ? "+" : "-"

    Behavior on color { ColorAnimation { duration: 150 } }
    Behavior on scale { NumberAnimation { duration: 150 } }

    Keys.onReturnPressed: if (hasAction) tapAction()
    Keys.onEnterPressed: if (hasAction) tapAction()

    Rectangle {
        objectName: "counterGlyphHorizontal"
        anchors.centerIn: parent
        width: 2 * button.halfLength + button.stroke
        height: button.stroke
        radius: button.stroke / 2
        color: button.glyphColor
        Behavior on color { ColorAnimation { duration: 150 } }
    }
    Rectangle {
        objectName: "counterGlyphVertical"
        visible: button.plus
        anchors.centerIn: parent
        width: button.stroke
        height: 2 * button.halfLength + button.stroke
        radius: button.stroke / 2
        color: button.glyphColor
        Behavior on color { ColorAnimation { duration: 150 } }
    }

    TapHandler {
        id: tap
        enabled: button.hasAction
        onTapped: button.tapAction()
    }
    HoverHandler {
        enabled: button.hasAction
        cursorShape: Qt.PointingHandCursor
    }
}
