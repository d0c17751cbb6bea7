import QtQuick
import QtQuick.Controls
import Quorvalin

// Tells a member whose installed version is below the company's minimum to update. It has no
// buttons and refuses every way of closing it (a tap beside it, Escape, back): the application
// stays unusable until it is closed and updated. Opened by AppUpdateRequiredDialog::show.
Dialog {
    id: dialog

    property bool isDark: false
    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property real overlayWidth: Overlay.overlay ? Overlay.overlay.width : 560
    // Half the extra height of the message's 1.45 line.
    readonly property real halfLeading: Math.round(messageMetrics.height * 0.45 / 2)

    objectName: "appUpdateRequiredDialog"
    modal: true
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: Overlay.overlay
    width: Math.max(280, Math.min(560, overlayWidth - 48))
    padding: 16
    // Qt puts a line's extra height below it; the message shares it above and below instead.
    bottomPadding: 16 - halfLeading
    header: null
    footer: null

    Overlay.modal: Rectangle { color: dialog.kit.colors.barrier }

    background: Rectangle {
        radius: 18
        color: AppSurfaceColors.dialog(dialog.isDark)
        border.width: 0.5
        border.color: dialog.colors.outline
    }

    FontMetrics {
        id: messageMetrics
        font: dialog.contentItem.font
    }

    contentItem: Text {
        objectName: "appUpdateRequiredMessage"
        topPadding: dialog.halfLeading
        text: LabelTranslation.translate("app_update_required_message")
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        font.family: AppUiTypographyConstants.platformFontFamilyForSize(13)
        font.pixelSize: 13
        lineHeightMode: Text.ProportionalHeight
        lineHeight: 1.45
        color: dialog.kit.colors.foreground
    }
}
