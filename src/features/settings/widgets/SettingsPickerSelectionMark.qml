import QtQuick
import Quorvalin

// A 22 px circle: filled with a white check when selected, an empty outline otherwise.
Rectangle {
    id: mark

    property bool selected: false
    property color selectedColor: SettingsPickerSheetChrome.selectedColor
    property color outlineColor: "grey"

    implicitWidth: 22
    implicitHeight: 22
    radius: 11
    color: selected ? selectedColor : "transparent"
    border.width: selected ? 0 : 1.5
    border.color: outlineColor

    AppFontIcon {
        anchors.centerIn: parent
        visible: mark.selected
        glyph: AppIcons.check
        size: 13
        color: "white"
    }
}
