import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvalin

// The plain titled dialog that screens use for their own failure messages. Put the action
// controls in `actions`; an action ends the dialog with closeWith(value), and finished(value)
// tells the value (undefined when the dialog was dismissed, which a tap beside it does).
//     AppDialog { id: failed; isDark: AppSettings.isDark; title: ...; message: ...
//                 actions: [ Button { text: ...; onClicked: failed.closeWith(true) } ] }
//     failed.open()
Dialog {
    id: dialog

    property bool isDark: false
    property string message
    property list<Item> actions
    property var closeValue
    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property real overlayWidth: Overlay.overlay ? Overlay.overlay.width : 560

    signal finished(var value)

    function closeWith(value) {
        closeValue = value
        close()
    }

    objectName: "appDialog"
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: Overlay.overlay
    width: Math.max(280, Math.min(560, overlayWidth - 80))
    topPadding: 12
    bottomPadding: 20
    leftPadding: 20
    rightPadding: 20
    header: null
    footer: null

    onAboutToShow: closeValue = undefined
    onClosed: finished(closeValue)


    Overlay.modal: Rectangle { color: dialog.colors.scrim }

    background: Rectangle {
        radius: 18
        color: AppSurfaceColors.dialog(dialog.isDark)
        border.width: 0.5
        border.color: dialog.colors.outline
    }

    contentItem: ColumnLayout {
        spacing: 0

        Text {
            Layout.fillWidth: true
            text: { AppSettings.locale; return AppErrorHandler.upperCase(dialog.title) }
            wrapMode: Text.WordWrap
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 17
            font.weight: Font.DemiBold
            font.capitalization: Font.MixedCase
            color: dialog.colors.textPrimary
        }
        Item { Layout.preferredHeight: 12 }
        Text {
            Layout.fillWidth: true
            text: dialog.message
            wrapMode: Text.WordWrap
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 14
            color: dialog.colors.textPrimary
        }
        Item { Layout.preferredHeight: dialog.actions.length > 0 ? 16 : 0 }
        Flow {
            id: actionRow
            Layout.fillWidth: true
            visible: dialog.actions.length > 0
            spacing: 8
            layoutDirection: Qt.RightToLeft
            Component.onCompleted: dialog.placeActions()
        }
    }

    onActionsChanged: placeActions()

    function placeActions() {
        // Right to left: the last action first, at the end of the row.
        for (var i = 0; i < dialog.actions.length; ++i)
            dialog.actions[i].parent = null
        for (var j = dialog.actions.length - 1; j >= 0; --j)
            dialog.actions[j].parent = actionRow
    }
}
