import QtQuick
import QtQuick.Templates as T
import Quorvalin

// A list item of the kit: the card colour in every state but selected, which takes the hover
// fill. Hover and press add no tint; the item ripple gives that feedback.
T.ItemDelegate {
    id: item

    property bool isDark: false
    property bool selected: false
    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding, 44)
    padding: 12
    hoverEnabled: true

    contentItem: Text {
        text: item.text
        font: item.kit.typography.sm.font
        color: item.kit.typography.sm.color
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        color: item.kit.itemStyle.fillFor(item.selected, item.hovered, item.pressed)

        AppFocusOutline {
            focusItem: item
            isDark: item.isDark
        }
    }
}
