import QtQuick
import QtQuick.Layouts
import Quorvalin

// The opaque notice over every page while the cloud cannot be reached: status icon, title,
// message and the retry button, centred. It takes all taps and keys; back and Escape do nothing.
FocusScope {
    id: overlay

    property bool isDark: false
    property string titleKey
    property string messageKey
    property bool checking: false
    property var retryAction: null

    focus: visible
    Keys.onPressed: (event) => { event.accepted = true }
    Keys.onReleased: (event) => { event.accepted = true }

    Rectangle {
        id: surface
        anchors.fill: parent
        color: AppSurfaceColors.scaffold(overlay.isDark)
        Behavior on color { ColorAnimation { duration: 200 } }
    }

    // Every tap ends here, and nothing under the overlay sees it.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        preventStealing: true
        onWheel: (wheel) => { wheel.accepted = true }
    }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        spacing: 0
        enabled: !overlay.checking

        Item { Layout.preferredHeight: 32 }

        AppFontIcon {
            objectName: "connectivityStatusIcon"
            Layout.alignment: Qt.AlignHCenter
            glyph: AppIcons.connectionLost
            size: 48
            color: AppUiColorConstants.textMuted(overlay.isDark)
            Behavior on color { ColorAnimation { duration: 200 } }
        }

        Item { Layout.preferredHeight: 16 }

        Text {
            objectName: "connectivityTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: overlay.titleKey ? LabelTranslation.translate(overlay.titleKey) : ""
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 18
            font.weight: Font.DemiBold
            font.capitalization: Font.MixedCase
            color: AppUiColorConstants.textPrimary(overlay.isDark)
        }

        Item { Layout.preferredHeight: 16 }

        Text {
            objectName: "connectivityMessage"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: overlay.messageKey ? LabelTranslation.translate(overlay.messageKey) : ""
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 14
            lineHeight: 1.45
            color: AppUiColorConstants.textMuted(overlay.isDark)
        }

        Item { Layout.preferredHeight: 24 }

        ConnectivityRetryButton {
            Layout.fillWidth: true
            isDark: overlay.isDark
            checking: overlay.checking
            retryAction: overlay.retryAction
            showIndicatorWhileChecking: true
        }

        Item { Layout.preferredHeight: 32 }
    }
}
