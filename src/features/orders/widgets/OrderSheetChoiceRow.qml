import QtQuick
import Quorvalin

// One choice of a workflow sheet: its label, bold with a check mark while it is chosen.
Item {
    id: row

    property bool isDark: false
    property string label
    property bool selected: false
    property string checkObjectName: "orderSheetChoiceCheck"
    // A radio choice by default; a sheet of ticks uses Accessible.CheckBox.
    property int accessibleRole: Accessible.RadioButton
    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light

    signal chosen()

    implicitHeight: 48
    activeFocusOnTab: true
    AppFocusOutline {
        isDark: row.isDark
    }
    Accessible.role: accessibleRole
    Accessible.name: label
    Accessible.checked: selected
    Accessible.onPressAction: row.chosen()
    Keys.onReturnPressed: row.chosen()
    Keys.onSpacePressed: row.chosen()

    AppItemRipple {
        anchors.fill: parent
        isDark: row.isDark
    }
    Text {
        x: 12
        width: parent.width - 24 - (check.visible ? check.width + 8 : 0)
        anchors.verticalCenter: parent.verticalCenter
        text: row.label
        elide: Text.ElideRight
        font.family: row.kit.typography.sm.family
        font.pixelSize: row.kit.typography.sm.size
        font.weight: row.selected ? Font.Bold : Font.Normal
        color: row.kit.colors.foreground
    }
    Text {
        id: check
        objectName: row.checkObjectName
        visible: row.selected
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: AppIcons.check
        font.family: AppIcons.fontFamily
        font.pixelSize: 18
        color: row.kit.colors.primary
    }
    TapHandler { onTapped: row.chosen() }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
