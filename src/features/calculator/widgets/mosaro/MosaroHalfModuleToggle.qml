import QtQuick
import Quorvalin

// "+1/2": the accent with white text while the half module is on, else the neutral segment
// colour with secondary text.
Rectangle {
    id: toggle

    property bool isDark: false
    property bool isOn: false
    property var tapAction: null

    readonly property var colors: MosaroColorTokens.resolve(isDark)

    function activate() {
        if (typeof tapAction === "function")
            tapAction()
    }

    implicitWidth: Math.ceil(label.implicitWidth) + 24
    implicitHeight: 42
    radius: 10
    color: isOn ? colors.accent : AppUiColorConstants.segmentUnselectedBg(isDark)
    Accessible.role: Accessible.Button
    Accessible.checkable: true
    Accessible.checked: isOn
    Accessible.name: label.text
    Accessible.onPressAction: activate()

    Behavior on color {
        ColorAnimation { duration: 200 }
    }

    AppItemRipple {
        anchors.fill: parent
        isDark: toggle.isDark
        cornerRadius: toggle.radius
        foreground: toggle.isOn ? "white" : toggle.colors.textPrimary
    }
    Text {
        id: label
        objectName: "halfToggleLabel"
        anchors.centerIn: parent
        text: LabelTranslation.translate("half_module_button")
        textFormat: Text.PlainText
        color: toggle.isOn ? "white" : toggle.colors.textSecondary
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 13
        font.weight: Font.Bold

        Behavior on color {
            ColorAnimation { duration: 200 }
        }
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        objectName: "halfToggleTap"
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: toggle.activate()
    }
}
