import QtQuick
import QtQuick.Layouts
import Quorvalin

// The standard row of a grouped list: leading element, title, subtitle and up to two more lines,
// a chevron when it can be tapped, a divider under it when asked. With a tap action the whole row
// is pressable and shows the ink within inkRadius; without one it reacts to nothing.
Item {
    id: root

    property bool isDark: false
    property Component leading
    property Component title
    property string subtitle
    // Texts, or undefined for none.
    property var thirdLine
    property var fourthLine
    // The ink's corners (callers round the first and last rows of a block with 18).
    property real inkRadius: 0
    // Called on a tap; none makes the row inert and hides the chevron.
    property var tapAction: null
    property bool showDivider: false
    // The right padding, or undefined for 6.
    property var trailingPadding
    property real leadingGap: 0

    readonly property bool tappable: typeof tapAction === "function"
    readonly property bool hasThirdLine: thirdLine !== undefined && thirdLine !== null
    readonly property bool hasFourthLine: fourthLine !== undefined && fourthLine !== null
    readonly property color mutedColor: AppUiColorConstants.textMuted(isDark)

    implicitWidth: content.implicitWidth + content.anchors.leftMargin + content.anchors.rightMargin
    implicitHeight: Math.max(DashboardListLayout.rowMinHeight,
                             content.implicitHeight + 2 * DashboardListLayout.rowVerticalPadding)
                    + (showDivider ? DashboardListLayout.dividerThickness : 0)

    Accessible.role: tappable ? Accessible.Button : Accessible.ListItem
    Accessible.name: subtitle
    activeFocusOnTab: tappable
    AppFocusOutline {
        isDark: root.isDark
        targetRadius: root.inkRadius
    }
    Keys.onReturnPressed: (event) => { if (tappable) tapAction(); event.accepted = true }
    Keys.onEnterPressed: (event) => { if (tappable) tapAction(); event.accepted = true }

    Rectangle {
        id: ink
        objectName: "ink"
        anchors.fill: surface
        radius: root.inkRadius
        visible: root.tappable
        color: DashboardListLayout.rowInk(root.isDark, mouse.containsMouse || root.activeFocus, mouse.pressed)
    }

    Item {
        id: surface
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: divider.visible ? divider.top : parent.bottom
    }

    MouseArea {
        id: mouse
        objectName: "rowMouseArea"
        anchors.fill: surface
        enabled: root.tappable
        hoverEnabled: root.tappable
        cursorShape: root.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: root.tapAction()
    }

    RowLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: DashboardListLayout.rowLeftPadding
        anchors.rightMargin: DashboardListLayout.rowTrailingPadding(root.trailingPadding)
        anchors.topMargin: DashboardListLayout.rowVerticalPadding
        spacing: 0

        Loader {
            Layout.alignment: Qt.AlignTop
            sourceComponent: root.leading
        }
        Item {
            Layout.preferredWidth: root.leadingGap
            visible: root.leadingGap > 0
        }
        ColumnLayout {
            objectName: "textColumn"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 0

            Loader {
                Layout.fillWidth: true
                sourceComponent: root.title
            }
            Text {
                objectName: "subtitle"
                Layout.fillWidth: true
                Layout.topMargin: DashboardListLayout.subtitleGap
                text: root.subtitle
                color: root.mutedColor
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: DashboardListLayout.subtitleFontSize
                font.capitalization: Font.MixedCase
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "thirdLine"
                visible: root.hasThirdLine
                Layout.fillWidth: true
                Layout.topMargin: DashboardListLayout.extraLineGap
                text: root.hasThirdLine ? root.thirdLine : ""
                color: root.mutedColor
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: DashboardListLayout.extraLineFontSize
                font.capitalization: Font.MixedCase
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "fourthLine"
                visible: root.hasFourthLine
                Layout.fillWidth: true
                Layout.topMargin: DashboardListLayout.extraLineGap
                text: root.hasFourthLine ? root.fourthLine : ""
                color: root.mutedColor
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: DashboardListLayout.extraLineFontSize
                font.capitalization: Font.MixedCase
                wrapMode: Text.Wrap
            }
        }
        AppFontIcon {
            objectName: "chevron"
            visible: root.tappable
            Layout.alignment: Qt.AlignTop
            Layout.leftMargin: DashboardListLayout.chevronGap
            glyph: AppIcons.chevronRight
            size: DashboardListLayout.chevronSize
            color: root.mutedColor
        }
    }

    Rectangle {
        id: divider
        objectName: "divider"
        visible: root.showDivider
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: DashboardListLayout.dividerThickness
        color: AppUiColorConstants.groupedListDivider(root.isDark)
    }
}
