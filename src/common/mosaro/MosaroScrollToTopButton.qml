import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Quorvalin

// The round scroll-to-top button of Mosaro lists: a white 40 × 40 circle (white in both
// appearances) with the scroll-to-top halo and an upward arrow (22); a circular ripple, then the
// tap action. Tooltip and accessible name are "scroll_to_top" in title case.
Item {
    id: root

    property bool isDark: false
    property var tapAction: null

    readonly property bool hasAction: typeof tapAction === "function"
    readonly property var halo: ScrollToTopConstants.halo(isDark)[0]
    readonly property string label: LabelTranslation.translateTitleCase("scroll_to_top")
    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light

    function activate() {
        if (hasAction)
            tapAction()
    }

    implicitWidth: ScrollToTopConstants.buttonSize
    implicitHeight: ScrollToTopConstants.buttonSize
    activeFocusOnTab: hasAction
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: activate()
    Keys.onReturnPressed: (event) => { activate(); event.accepted = true }
    Keys.onEnterPressed: (event) => { activate(); event.accepted = true }

    // The software renderer draws no shader effects: a plain ring stands in for the halo there.
    Rectangle {
        visible: GraphicsInfo.api === GraphicsInfo.Software
        anchors.fill: circle
        anchors.margins: -2
        radius: width / 2
        color: root.halo.color
        opacity: 0.5
    }
    RectangularGlow {
        visible: GraphicsInfo.api !== GraphicsInfo.Software
        anchors.fill: circle
        glowRadius: root.halo.blurRadius / 2
        spread: 0.2
        color: root.halo.color
        cornerRadius: circle.radius + glowRadius
    }

    Rectangle {
        id: circle
        objectName: "scrollToTopCircle"
        anchors.fill: parent
        radius: width / 2
        color: "white"
    }
    AppItemRipple {
        anchors.fill: parent
        enabled: root.hasAction
        cornerRadius: width / 2
        foreground: ScrollToTopConstants.iconColor
    }
    AppFontIcon {
        anchors.centerIn: parent
        glyph: AppIcons.arrowUp
        size: ScrollToTopConstants.iconSize
        color: ScrollToTopConstants.iconColor
    }
    AppFocusOutline {
        isDark: root.isDark
        targetRadius: root.width / 2
    }

    HoverHandler {
        id: hover
        cursorShape: root.hasAction ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
    TapHandler {
        objectName: "scrollToTopTap"
        enabled: root.hasAction
        onTapped: root.activate()
    }

    ToolTip {
        id: tip
        parent: root
        visible: hover.hovered
        delay: 500
        text: root.label
        x: (root.width - width) / 2
        y: -height - ScrollToTopConstants.tooltipGap
        padding: 6
        contentItem: Text {
            text: tip.text
            font.family: AppUiTypographyConstants.platformFontFamilyForSize(12)
            font.pixelSize: 12
            font.capitalization: Font.MixedCase
            color: root.kit.colors.background
        }
        background: Rectangle {
            radius: 6
            color: root.kit.colors.foreground
        }
    }
}
