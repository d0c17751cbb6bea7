import QtQuick
import QtQuick.Layouts
import Quorvalin

// Why the boot stopped, with the button that tries again.
Item {
    id: notice

    property bool isDark: false
    property string messageKey
    property var retryAction: null

    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        spacing: 12

        Text {
            objectName: "splashConnectivityMessage"
            Layout.fillWidth: true
            text: notice.messageKey ? LabelTranslation.translate(notice.messageKey) : ""
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 12
            font.weight: Font.Normal
            lineHeight: 1.45
            color: AppUiColorConstants.textMuted(notice.isDark)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        // Without the checking spinner: the whole notice gives way to the splash's own while a
        // retry runs.
        ConnectivityRetryButton {
            objectName: "splashRetryButton"
            Layout.fillWidth: true
            isDark: notice.isDark
            retryAction: notice.retryAction
        }
    }
}
