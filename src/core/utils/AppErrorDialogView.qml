import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvalin

// The error dialog: the failure's text, selectable, with copy and close. Opened by
// AppErrorHandler (AppErrorDialog::show), which waits for closed().
Dialog {
    id: dialog

    required property string message
    property bool isDark: false
    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property real overlayWidth: Overlay.overlay ? Overlay.overlay.width : 560
    readonly property real overlayHeight: Overlay.overlay ? Overlay.overlay.height : 600

    objectName: "appErrorDialog"
    modal: true
    // A tap beside the dialog does not close it.
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: Overlay.overlay
    width: Math.max(280, Math.min(560, Math.min(480, overlayWidth - 80) + leftPadding + rightPadding))
    padding: 0
    topPadding: 24
    bottomPadding: 20
    leftPadding: 20
    rightPadding: 20


    function escaped(plain) {
        return plain.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                    .replace(/"/g, "&quot;").replace(/\n/g, "<br>")
    }

    Overlay.modal: Rectangle { color: dialog.colors.scrim }

    background: Rectangle {
        radius: 18
        color: AppSurfaceColors.dialog(dialog.isDark)
        border.width: 0.5
        border.color: dialog.colors.outline
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200; easing.type: Easing.OutCubic }
        NumberAnimation { property: "scale"; from: 0.96; to: 1; duration: 200; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150; easing.type: Easing.InCubic }
    }

    contentItem: Item {
        // At most 40 % of the window's height, the message scrolling inside.
        implicitHeight: Math.min(dialog.overlayHeight * 0.4,
                                 title.implicitHeight + 12 + messageText.implicitHeight + 16 + copyButton.implicitHeight + 8 + closeButton.implicitHeight)

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            Text {
                id: title
                Layout.fillWidth: true
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 17
                font.weight: Font.DemiBold
                font.capitalization: Font.MixedCase
                color: dialog.colors.textPrimary
                wrapMode: Text.WordWrap
                text: { AppSettings.locale; return AppErrorHandler.upperText("error_dialog_title") }
            }
            Item { Layout.preferredHeight: 12 }
            Flickable {
                id: scroller
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: 24
                clip: true
                contentWidth: width
                contentHeight: messageText.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: scroller.contentHeight > scroller.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded }

                TextEdit {
                    id: messageText
                    objectName: "appErrorDialogMessage"
                    width: scroller.width
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 12
                    color: dialog.colors.textPrimary
                    selectionColor: dialog.colors.accent
                    // Rich text only for the line height of 1.4; the message itself stays plain.
                    textFormat: TextEdit.RichText
                    text: "<div style=\"line-height:140%\">" + dialog.escaped(dialog.message) + "</div>"
                }
            }
            Item { Layout.preferredHeight: 16 }
            AppSecondaryButton {
                id: copyButton
                objectName: "appErrorDialogCopy"
                expand: true
                isDark: dialog.isDark
                iconGlyph: AppIcons.copy
                text: { AppSettings.locale; return AppErrorHandler.text("error_dialog_copy") }
                pressAction: function () {
                    AppErrorHandler.copyToClipboard(dialog.message)
                    if (dialog.opened)
                        AppSnackBar.show(dialog.contentItem, AppErrorHandler.text("error_dialog_copied"), AppSnackBarType.Info)
                }
            }
            Item { Layout.preferredHeight: 8 }
            AppPrimaryButton {
                id: closeButton
                objectName: "appErrorDialogClose"
                isDark: dialog.isDark
                text: { AppSettings.locale; return AppErrorHandler.text("error_dialog_close") }
                pressAction: function () { dialog.close() }
            }
        }
    }
}
