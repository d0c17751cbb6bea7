import QtQuick
import Quorvalin

// Review page for the keyboard focus outline: the configurator's kind of buttons, a text field,
// a switch, a back arrow and a list row, with the focus moved by Tab to the control `focused`
// names (its index in the column). The others show how they look without it.
//   scripts/screenshot --page tests/preview/pages/FocusOutlinePreview.qml --size 1280x800 \
//       -- dark=true focused=1
Rectangle {
    id: page

    property bool dark: false
    property int focused: 1

    color: AppSurfaceColors.scaffold(dark)

    Column {
        id: column
        x: 24
        y: 24
        width: Math.min(page.width - 48, 360)
        spacing: 20

        AppPrimaryButton { width: parent.width; isDark: page.dark; text: "Save"; pressAction: () => {} }
        MosaroPrimaryButton { width: parent.width; isDark: page.dark; label: "Price Adjustments"; icon: AppIcons.configurator; tapAction: () => {} }
        MosaroSecondaryButton { width: parent.width; isDark: page.dark; label: "Bill of Materials"; tapAction: () => {} }
        QuorvalinKitTextField { width: parent.width; isDark: page.dark; text: "Ali Kaya" }
        AppSwitch { isDark: page.dark; value: true; changeAction: () => {} }
        MosaroBarBackButton { isDark: page.dark; tapAction: () => {} }
        QuorvalinKitItem { width: parent.width; isDark: page.dark; text: "Offer 2026-0142" }
    }

    Timer {
        interval: 100
        running: true
        onTriggered: column.children[page.focused].forceActiveFocus(Qt.TabFocusReason)
    }
}
