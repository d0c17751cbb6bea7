import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Quorvalin

// The default button of AppScrollToTopOverlay: a white 40 × 40 circle with the scroll-to-top
// halo and an upward arrow; Enter activates it when focused. Its tooltip and accessible name
// are "scroll_to_top" in title case.
FocusScope {
    id: root

    property bool isDark: false
    // Called on a tap; none disables the button.
    property var pressAction: null

    readonly property bool hasAction: typeof pressAction === "function"
    readonly property var halo: ScrollToTopConstants.halo(isDark)[0]
    readonly property string label: LabelTranslation.translateTitleCase("scroll_to_top")
    readonly property var theme: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light

    function activate() {
        if (hasAction && enabled)
            pressAction()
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
        scale: tap.pressed ? 0.93 : 1
        Behavior on scale {
            NumberAnimation { duration: tap.pressed ? 70 : 180; easing.type: Easing.OutCubic }
        }

        AppFontIcon {
            anchors.centerIn: parent
            glyph: AppIcons.arrowUp
            size: ScrollToTopConstants.iconSize
            color: ScrollToTopConstants.iconColor
        }
        AppFocusOutline {
            focusItem: root
            isDark: root.isDark
            targetRadius: parent.width / 2
        }
    }

    HoverHandler { id: hover }
    TapHandler {
        id: tap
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
            color: root.theme.colors.background
        }
        background: Rectangle {
            radius: 6
            color: root.theme.colors.foreground
        }
    }
}
