import QtQuick
import Quorvalin

// A choice among a short fixed list: a caption and a read-only box with the current choice's
// text; a tap or Enter opens the picker (with no options it does nothing). The caller keeps the
// value and gets the pick through changeAction, also when it is the current value.
Column {
    id: root

    property bool isDark: false
    property string label
    property var options: []
    property var value
    // function(option) giving its text
    property var labelOf: null
    // function(option)
    property var changeAction: null

    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property string valueText: typeof labelOf === "function" ? String(labelOf(value))
                                        : (value === undefined || value === null ? "" : String(value))

    spacing: 8

    // Gives the picker's presentation, or null.
    function _openPicker() {
        if (!options || options.length === 0)
            return null
        return AppEnumPicker.show(root, labelOf, changeAction, value, label, options, false, isDark)
    }

    Text {
        objectName: "fieldCaption"
        visible: root.label.length > 0
        width: root.width
        text: root.label
        elide: Text.ElideRight
        font.family: root.kit.typography.sm.family
        font.pixelSize: 13
        font.weight: Font.Normal
        color: root.kit.colors.mutedForeground
    }

    Rectangle {
        id: box
        objectName: "fieldBox"
        width: root.width
        implicitHeight: boxRow.implicitHeight + 24
        height: implicitHeight
        radius: root.kit.radius
        color: root.kit.colors.secondary
        border.width: root.kit.borderWidth
        border.color: box.activeFocus ? root.kit.focusOutlineColor : root.kit.colors.border
        activeFocusOnTab: true
        Accessible.role: Accessible.ComboBox
        Accessible.name: root.label
        Accessible.description: root.valueText
        Accessible.onPressAction: root._openPicker()
        Keys.onReturnPressed: root._openPicker()
        Keys.onEnterPressed: root._openPicker()

        AppFocusOutline {
            isDark: root.isDark
            targetRadius: box.radius
        }

        Row {
            id: boxRow
            x: 16
            width: parent.width - 32
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Text {
                objectName: "valueText"
                width: parent.width - 18 - parent.spacing
                anchors.verticalCenter: parent.verticalCenter
                text: root.valueText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: root.kit.typography.sm.family
                font.pixelSize: 15
                font.weight: Font.Normal
                color: root.kit.colors.foreground
            }
            AppFontIcon {
                anchors.verticalCenter: parent.verticalCenter
                glyph: AppIcons.chevronDown
                size: 18
                color: root.kit.colors.mutedForeground
            }
        }
        TapHandler {
            onTapped: {
                box.forceActiveFocus()
                root._openPicker()
            }
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }
}
