import QtQuick
import Quorvalin

// Takes the place of a view that could not be loaded.
Item {
    id: fallback

    property bool isDark: AppSettings.isDark

    implicitWidth: label.implicitWidth + 48
    implicitHeight: label.implicitHeight + 48


    Text {
        id: label
        objectName: "appErrorFallbackText"
        anchors.fill: parent
        anchors.margins: 24
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
        color: AppUiColorConstants.textMuted(fallback.isDark)
        // Reads the language first, so that the text follows it.
        text: { AppSettings.locale; return AppErrorHandler.text("error_dialog_fallback") }
    }
}
