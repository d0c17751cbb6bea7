import QtQuick
import Quorvalin

// A rounded group of inputs: radius 12 and a hairline border around its content, which gives
// the group its height.
Rectangle {
    id: shell

    property bool isDark: false
    default property alias content: holder.data

    readonly property var colors: MosaroColorTokens.resolve(isDark)

    implicitHeight: holder.childrenRect.height
    radius: 12
    color: "transparent"
    border.width: 0.5
    border.color: AppUiColorConstants.groupedListDivider(isDark)
    clip: true

    Item {
        id: holder
        width: shell.width
        height: childrenRect.height
    }
}
