import QtQuick
import Quorvalin

// A row of a choice list: a check mark slot (28 wide) and the label, bold while selected. The
// whole row takes the tap.
Item {
    id: root

    property bool isDark: false
    property bool selected: false
    property string label
    // function()
    property var tapAction: null
    property int groupPosition: AppItemRippleGeometry.NotInGroup

    implicitWidth: 28 + Math.ceil(rowLabel.implicitWidth)
    implicitHeight: Math.max(44, rowLabel.implicitHeight)

    Accessible.role: Accessible.CheckBox
    Accessible.checked: selected
    Accessible.name: label
    Accessible.onPressAction: _tap()

    function _tap() {
        if (typeof tapAction === "function")
            tapAction()
    }

    AppItemRipple {
        anchors.fill: parent
        isDark: root.isDark
        groupPosition: root.groupPosition
    }
    AppFontIcon {
        objectName: "checkMark"
        visible: root.selected
        x: (28 - size) / 2
        anchors.verticalCenter: parent.verticalCenter
        glyph: AppIcons.check
        size: 20
        // The same in both brightnesses.
        color: "#0F172A"
    }
    Text {
        id: rowLabel
        x: 28
        width: parent.width - 28
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        elide: Text.ElideRight
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 13
        font.weight: root.selected ? Font.DemiBold : Font.Normal
        color: AppUiColorConstants.textPrimary(root.isDark)
    }
    TapHandler { onTapped: root._tap() }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
