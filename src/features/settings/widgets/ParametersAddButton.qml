import QtQuick
import Quorvalin

// The add action of a parameters page: after spaceAbove, a full-width primary button with the add
// icon. Without a press action it shows disabled and ignores taps.
Item {
    id: root

    // Already translated.
    property string label
    // function(); null: disabled.
    property var pressAction: null
    property real spaceAbove: 0

    implicitWidth: button.implicitWidth
    implicitHeight: spaceAbove + button.implicitHeight

    MosaroPrimaryButton {
        id: button
        objectName: "parametersAddButton"
        y: root.spaceAbove
        width: root.width
        isDark: AppSettings.isDark
        icon: AppIcons.add
        label: root.label
        tapAction: typeof root.pressAction === "function" ? () => root.pressAction() : null
    }
}
