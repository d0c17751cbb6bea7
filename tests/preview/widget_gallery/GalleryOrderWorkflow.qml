import QtQuick
import QtQuick.Layouts
import Quorvalin

// The assembly date control in its states: set, change and clear, clear only, busy clearing.
// The workflow sheets have their own sections: OrderWorkflowReject, OrderWorkflowHold,
// OrderWorkflowNotes and OrderWorkflowPicker.
Item {
    id: gallery

    property bool dark: false
    readonly property var colors: MosaroColorTokens.resolve(dark)
    readonly property var theme: dark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light

    implicitHeight: column.implicitHeight + 48

    component Caption: Text {
        Layout.fillWidth: true
        color: gallery.colors.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
        elide: Text.ElideRight
    }

    ColumnLayout {
        id: column
        x: 24
        y: 24
        width: Math.min(gallery.width - 48, 560)
        spacing: 12

        Caption { text: "No date yet, may set" }
        OrderDateFieldActions {
            Layout.fillWidth: true
            isDark: gallery.dark
            canSet: true
            canClear: true
        }
        Caption { text: "Date planned, may change and clear" }
        OrderDateFieldActions {
            Layout.fillWidth: true
            isDark: gallery.dark
            hasDate: true
            canSet: true
            canClear: true
        }
        Caption { text: "Date planned, may only clear" }
        OrderDateFieldActions {
            Layout.fillWidth: true
            isDark: gallery.dark
            hasDate: true
            canClear: true
        }
        Caption { text: "Clearing" }
        OrderDateFieldActions {
            Layout.fillWidth: true
            isDark: gallery.dark
            hasDate: true
            canSet: true
            canClear: true
            busy: true
        }
        Caption { text: "Nothing allowed (shows nothing)" }
        OrderDateFieldActions {
            Layout.fillWidth: true
            isDark: gallery.dark
            hasDate: true
        }
    }
}
