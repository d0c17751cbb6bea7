import QtQuick
import Quorvalin

// A flat text button in the accent colour, for secondary actions inside configurator cards.
Item {
    id: button

    property bool isDark: false
    property string text
    property var tapAction: null
    property int horizontalAlignment: Text.AlignLeft

    readonly property var colors: MosaroColorTokens.resolve(isDark)

    implicitWidth: Math.ceil(label.implicitWidth) + 16
    implicitHeight: Math.max(36, Math.ceil(label.implicitHeight) + 16)
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: activate()

    function activate() {
        if (typeof tapAction === "function")
            tapAction()
    }

    AppItemRipple {
        anchors.fill: parent
        isDark: button.isDark
        cornerRadius: 10
        foreground: button.colors.accent
    }
    Text {
        id: label
        objectName: "textButtonLabel"
        x: 8
        width: button.width - 16
        anchors.verticalCenter: parent.verticalCenter
        text: button.text
        textFormat: Text.PlainText
        horizontalAlignment: button.horizontalAlignment
        elide: Text.ElideRight
        color: button.colors.accent
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 13
        font.weight: Font.DemiBold
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        objectName: "textButtonTap"
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: button.activate()
    }
}
