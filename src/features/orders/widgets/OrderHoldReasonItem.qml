import QtQuick
import Quorvalin

// One reason of the hold form: its label, bold with a check mark while it is the chosen one.
Item {
    id: item

    property bool isDark: false
    // Storage value of the reason.
    property string reason
    property bool selected: false
    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light

    signal chosen()

    objectName: "orderHoldReason_" + reason
    implicitHeight: 48
    activeFocusOnTab: true
    AppFocusOutline {
        isDark: item.isDark
    }
    Accessible.role: Accessible.RadioButton
    Accessible.name: label.text
    Accessible.checked: selected
    Accessible.onPressAction: item.chosen()
    Keys.onReturnPressed: item.chosen()
    Keys.onSpacePressed: item.chosen()

    AppItemRipple {
        anchors.fill: parent
        isDark: item.isDark
    }
    Text {
        id: label
        x: 12
        width: parent.width - 24 - (check.visible ? check.width + 8 : 0)
        anchors.verticalCenter: parent.verticalCenter
        text: LabelTranslation.translate(OrderDetailSheets.holdReasonLabelKey(item.reason))
        elide: Text.ElideRight
        font.family: item.kit.typography.sm.family
        font.pixelSize: item.kit.typography.sm.size
        font.weight: item.selected ? Font.Bold : Font.Normal
        color: item.kit.colors.foreground
    }
    Text {
        id: check
        objectName: "orderHoldReasonCheck"
        visible: item.selected
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: AppIcons.check
        font.family: AppIcons.fontFamily
        font.pixelSize: 18
        color: item.kit.colors.primary
    }
    TapHandler { onTapped: item.chosen() }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
