import QtQuick
import Quorvalin

// The installed version under the sign-in form ("0.9.3 BETA" before 1.0), 10, muted, centred.
// Empty until the version is read, once, when the label is first shown.
Text {
    id: root

    property bool isDark: false
    property string version

    objectName: "loginVersionLabel"
    text: version.length > 0 ? LoginVersionLabelHelper.format(version) : ""
    horizontalAlignment: Text.AlignHCenter
    font.family: AppUiTypographyConstants.platformFontFamily
    font.pixelSize: 10
    color: AppUiColorConstants.textMuted(isDark)

    Component.onCompleted: version = LoginVersionLabelHelper.installedVersion()
}
