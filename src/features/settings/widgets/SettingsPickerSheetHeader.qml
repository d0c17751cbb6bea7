import QtQuick
import QtQuick.Layouts
import Quorvalin

// Title (22, bold) and subtitle (14, muted) of an appearance picker, with a close button unless
// the window docks its navigation at the bottom.
RowLayout {
    id: header

    property bool isDark: false
    property string title
    property string subtitle
    property bool showsClose: true
    property var closeAction: null
    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    spacing: 12

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4

        Text {
            objectName: "pickerTitle"
            Layout.fillWidth: true
            text: header.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: header.tokens.textPrimary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 22
            font.weight: Font.Bold
        }
        Text {
            Layout.fillWidth: true
            text: header.subtitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: header.tokens.textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 14
        }
    }
    Rectangle {
        objectName: "pickerClose"
        Layout.alignment: Qt.AlignTop
        visible: header.showsClose
        implicitWidth: 32
        implicitHeight: 32
        radius: 16
        color: header.tokens.surfaceMuted
        Accessible.role: Accessible.Button
        // The platform's own label for closing.
        Accessible.name: qsTranslate("QPlatformTheme", "Close")

        AppFontIcon {
            anchors.centerIn: parent
            glyph: AppIcons.clear
            size: 16
            color: header.tokens.textMuted
        }
        TapHandler {
            onTapped: if (typeof header.closeAction === "function") header.closeAction()
        }
    }
}
