import QtQuick
import Quorvalin

// The kit's item group: items one under the other on a rounded card, with full-width dividers
// between the shown ones. It does not scroll by itself. Items that have a `groupPosition`
// property (AppShortcutLink, AppSelectableListRow ...) learn whether they are first, last or in
// the middle, so that their ripple follows the group's corners.
//   AppKitItemGroup { isDark: dark; AppShortcutLink { ... } AppShortcutLink { ... } }
Item {
    id: root

    property bool isDark: false
    // A card-coloured frame with a thin outline (radius 14), its items 2 px apart.
    property bool framed: false
    property color dividerColor: framed ? AppUiColorConstants.groupedListDivider(isDark) : kit.itemStyle.groupDividerColor
    default property alias items: column.data

    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property real cornerRadius: framed ? 14 : kit.itemStyle.groupDecoration.radius
    readonly property int shownCount: _shown.length
    property var _shown: []
    property var _dividerOffsets: []

    implicitWidth: column.implicitWidth
    implicitHeight: shownCount > 0 ? column.implicitHeight : 0
    // Items report themselves hidden while the group is: count them again once it shows.
    onVisibleChanged: _relayout()

    function _relayout() {
        const shown = []
        for (let i = 0; i < column.children.length; ++i) {
            const child = column.children[i]
            if (child.visible && child.height > 0)
                shown.push(child)
        }
        const offsets = []
        for (let j = 0; j < shown.length; ++j) {
            const item = shown[j]
            if (item.groupPosition !== undefined) {
                item.groupPosition = shown.length === 1 ? AppItemRippleGeometry.Only
                                   : j === 0 ? AppItemRippleGeometry.First
                                   : j === shown.length - 1 ? AppItemRippleGeometry.Last
                                   : AppItemRippleGeometry.Middle
            }
            if (j > 0)
                offsets.push(item.y - column.spacing / 2)
        }
        _shown = shown
        _dividerOffsets = offsets
    }

    Rectangle {
        anchors.fill: parent
        radius: root.cornerRadius
        color: root.framed ? root.kit.colors.card : root.kit.itemStyle.groupDecoration.color
        border.width: root.framed ? 0.5 : 0
        border.color: root.kit.colors.border
    }

    Column {
        id: column
        width: root.width
        spacing: root.framed ? 2 : 1
        onPositioningComplete: root._relayout()
    }

    Repeater {
        model: root._dividerOffsets
        Rectangle {
            objectName: "groupDivider"
            y: modelData - height / 2
            width: root.width
            height: root.framed ? 0.5 : 1
            color: root.dividerColor
        }
    }
}
