import QtQuick
import Quorvalin

// One option of a picker list: the label (bold in the primary colour while selected), an
// optional one-line subtitle and, while selected, a check mark.
Item {
    id: root

    property bool isDark: false
    property string label
    property string subtitle
    property bool selected: false
    // function()
    property var tapAction: null
    property int groupPosition: AppItemRippleGeometry.NotInGroup

    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property string shownSubtitle: subtitle.trim()

    implicitWidth: texts.implicitWidth + 24 + (selected ? 30 : 0)
    implicitHeight: Math.max(44, texts.implicitHeight + 24)

    Accessible.role: Accessible.RadioButton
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
    Column {
        id: texts
        x: 12
        width: parent.width - 24 - (root.selected ? 30 : 0)
        anchors.verticalCenter: parent.verticalCenter
        Text {
            objectName: "optionLabel"
            width: parent.width
            text: root.label
            wrapMode: Text.Wrap
            font.family: root.kit.typography.sm.family
            font.pixelSize: root.kit.typography.sm.size
            font.weight: root.selected ? Font.DemiBold : Font.Normal
            color: root.selected ? root.kit.colors.primary : root.kit.colors.foreground
        }
        Text {
            objectName: "optionSubtitle"
            visible: root.shownSubtitle.length > 0
            width: parent.width
            text: root.shownSubtitle
            maximumLineCount: 1
            elide: Text.ElideRight
            font.family: root.kit.typography.sm.family
            font.pixelSize: 12
            color: root.kit.colors.mutedForeground
        }
    }
    AppFontIcon {
        objectName: "checkMark"
        visible: root.selected
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        glyph: AppIcons.check
        size: 18
        color: root.kit.colors.primary
    }
    TapHandler { onTapped: root._tap() }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
