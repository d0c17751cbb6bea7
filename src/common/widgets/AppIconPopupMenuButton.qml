import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvalin

// A 34 × 34 face (an icon, or a short text instead) that opens a popover list of options below
// its right edge. The selected option carries a check mark; choosing an option, also the
// selected one, calls selectAction(option) and closes the list. A tooltip names the button.
FocusScope {
    id: root

    property bool isDark: false
    property string tooltipText
    // A glyph of AppIcons, shown unless shortText is given.
    property string iconGlyph
    property string shortText
    // The options in the order shown, of any type; optionLabel gives each one's text.
    property var options: []
    property var selectedOption
    property var optionLabel: function (option) { return String(option) }
    property var selectAction: null

    readonly property bool menuOpen: popover.opened
    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property var theme: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light

    function toggle() {
        if (popover.opened)
            popover.close()
        else
            popover.open()
    }

    function choose(option) {
        if (typeof selectAction === "function")
            selectAction(option)
        popover.close()
    }

    implicitWidth: 34
    implicitHeight: 34
    activeFocusOnTab: true
    Keys.onReturnPressed: toggle()
    Keys.onEnterPressed: toggle()

    Rectangle {
        id: face
        objectName: "popupMenuFace"
        anchors.fill: parent
        color: AppSurfaceColors.scaffold(root.isDark)
        border.width: 1
        border.color: AppUiColorConstants.cardBorderSide(root.isDark).color
        radius: AppIconPopupMenuConstants.actionBorderRadius

        Text {
            objectName: "popupMenuShortText"
            visible: root.shortText.length > 0
            anchors.centerIn: parent
            text: root.shortText
            textFormat: Text.PlainText
            font.family: AppUiTypographyConstants.platformFontFamilyForSize(13)
            font.pixelSize: 13
            font.weight: Font.Bold
            font.capitalization: Font.MixedCase
            lineHeight: 1.0
            color: AppUiColorConstants.textMuted(root.isDark)
        }
        AppFontIcon {
            objectName: "popupMenuIcon"
            visible: root.shortText.length === 0
            anchors.centerIn: parent
            glyph: root.iconGlyph
            size: 18
            color: AppUiColorConstants.textMuted(root.isDark)
        }
        AppFocusOutline {
            focusItem: root
            isDark: root.isDark
            targetRadius: parent.radius
        }
        HoverHandler { id: faceHover }
        TapHandler { onTapped: root.toggle() }
    }

    ToolTip {
        id: tip
        objectName: "popupMenuTooltip"
        parent: root
        visible: faceHover.hovered && root.tooltipText.length > 0 && !popover.opened
        delay: 500
        text: root.tooltipText
        // Above the face, centred, 4 apart; below it when the window has no room above.
        readonly property bool fitsAbove: root.mapToItem(null, 0, 0).y >= implicitHeight + 4
        x: (root.width - width) / 2
        y: fitsAbove ? -height - 4 : root.height + 4
        padding: 6
        contentItem: Text {
            text: tip.text
            font.family: AppUiTypographyConstants.platformFontFamilyForSize(12)
            font.pixelSize: 12
            color: root.theme.colors.background
        }
        background: Rectangle {
            radius: 6
            color: root.theme.colors.foreground
        }
    }

    Popup {
        id: popover
        objectName: "popupMenu"
        parent: root
        // Opened below the face's right edge, 4 apart and 8 further down; above it when the
        // window has no room below.
        property bool opensUpward: false
        x: root.width - width
        y: opensUpward ? -height - 12 : root.height + 12
        leftPadding: 0
        rightPadding: 0
        modal: false
        focus: true
        // A press on the face toggles instead of closing here first.
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        onAboutToShow: {
            const window = root.Window.window
            const bottom = root.mapToItem(null, 0, root.height).y + 12 + implicitHeight
            const top = root.mapToItem(null, 0, 0).y - 12 - implicitHeight
            opensUpward = window !== null && bottom > window.height && top >= 0
        }

        background: Rectangle {
            radius: 18
            color: root.colors.card
            border.width: 1
            border.color: AppUiColorConstants.cardBorderSide(root.isDark).color
        }

        topPadding: 6
        bottomPadding: 6
        contentItem: ColumnLayout {
            spacing: 0

            Repeater {
                model: root.options

                Rectangle {
                    id: item
                    required property var modelData
                    required property int index
                    readonly property bool checked: root.selectedOption === modelData

                    objectName: "popupMenuItem"
                    Layout.fillWidth: true
                    implicitWidth: Math.max(160, itemRow.implicitWidth + 24)
                    implicitHeight: itemRow.implicitHeight + 16
                    color: itemHover.hovered ? AppItemRippleConstants.hoverFill(root.colors.card, root.colors.textPrimary, root.isDark) : "transparent"

                    Rectangle {
                        visible: item.index > 0
                        anchors.top: parent.top
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: 12
                        height: 1
                        color: AppUiColorConstants.groupedListDivider(root.isDark)
                    }
                    Row {
                        id: itemRow
                        anchors.verticalCenter: parent.verticalCenter
                        x: 12
                        spacing: 8
                        Item {
                            width: 16
                            height: 16
                            anchors.verticalCenter: parent.verticalCenter
                            AppFontIcon {
                                objectName: "popupMenuCheck"
                                visible: item.checked
                                glyph: AppIcons.check
                                size: 16
                                color: root.colors.textPrimary
                            }
                        }
                        Text {
                            objectName: "popupMenuItemLabel"
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.optionLabel(item.modelData)
                            textFormat: Text.PlainText
                            font.family: AppUiTypographyConstants.platformFontFamilyForSize(12)
                            font.pixelSize: 12
                            font.weight: Font.Normal
                            font.capitalization: Font.MixedCase
                            color: root.colors.textPrimary
                        }
                    }
                    HoverHandler { id: itemHover }
                    TapHandler { onTapped: root.choose(item.modelData) }
                }
            }
        }
    }
}
