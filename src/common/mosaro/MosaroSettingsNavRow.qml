import QtQuick
import QtQuick.Layouts
import Quorvalin

// A settings row that opens another page: the label (15, medium) and a right chevron; a tap
// runs tapAction with a ripple that keeps to the corners of its place in a settings group.
Item {
    id: row

    property bool isDark: false
    property string label
    property var tapAction: null
    property int groupPosition: AppItemRippleGeometry.NotInGroup

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property bool hasAction: typeof tapAction === "function"

    function activate() {
        if (hasAction)
            tapAction()
    }

    implicitWidth: content.implicitWidth + 2 * 12
    implicitHeight: Math.ceil(content.implicitHeight) + 2 * 13
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: activate()

    AppItemRipple {
        anchors.fill: parent
        enabled: row.hasAction
        isDark: row.isDark
        groupPosition: row.groupPosition
        foreground: row.colors.textPrimary
    }
    RowLayout {
        id: content
        x: 12
        y: 13
        width: Math.max(0, row.width - 2 * 12)
        spacing: 8

        Text {
            objectName: "navRowLabel"
            Layout.fillWidth: true
            text: row.label
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: row.colors.textPrimary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 15
            font.weight: Font.Medium
            font.capitalization: Font.MixedCase
        }
        AppFontIcon {
            Layout.alignment: Qt.AlignVCenter
            glyph: row.LayoutMirroring.enabled ? AppIcons.chevronLeft : AppIcons.chevronRight
            size: 18
            color: row.colors.textHint
        }
    }
    HoverHandler {
        enabled: row.hasAction
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        objectName: "navRowTap"
        enabled: row.hasAction
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: row.activate()
    }
}
