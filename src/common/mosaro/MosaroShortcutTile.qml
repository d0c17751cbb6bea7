import QtQuick
import QtQuick.Layouts
import Quorvalin

// A row that opens something: a 40 × 40 icon box (or, while busy, a spinner in it), the title
// (15, medium) and a right chevron, in a list tile, or bare: the row alone with a ripple of
// radius 12. Destructive ones are red. Without a tap action, or while busy, it ignores taps.
Item {
    id: root

    property bool isDark: false
    property string icon
    property string title
    property var tapAction: null
    property bool busy: false
    property bool destructive: false
    property bool bare: false

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property bool interactive: typeof tapAction === "function" && !busy
    readonly property color iconColor: destructive ? colors.danger : colors.accent
    readonly property color iconBoxColor: destructive ? colors.dangerSoft : colors.accentSoft
    readonly property color titleColor: destructive ? colors.dangerStrong : colors.textPrimary

    implicitWidth: tile.implicitWidth
    implicitHeight: tile.implicitHeight
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: tile.activate()

    MosaroListTile {
        id: tile
        objectName: "shortcutTile"
        anchors.fill: parent
        isDark: root.isDark
        tapAction: root.interactive ? root.tapAction : null
        color: root.bare ? "transparent" : root.colors.card
        cornerRadius: root.bare ? 12 : 18
        leftPadding: root.bare ? 0 : 16
        rightPadding: root.bare ? 0 : 16
        topPadding: root.bare ? 0 : 14
        bottomPadding: root.bare ? 0 : 14

        RowLayout {
            objectName: "shortcutRow"
            spacing: 12

            Rectangle {
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                Layout.alignment: Qt.AlignVCenter
                radius: 12
                color: root.iconBoxColor

                AppFontIcon {
                    objectName: "shortcutIcon"
                    anchors.centerIn: parent
                    visible: !root.busy
                    glyph: root.icon
                    size: 20
                    color: root.iconColor
                }
                AppCircularProgress {
                    objectName: "shortcutSpinner"
                    anchors.centerIn: parent
                    visible: root.busy
                    size: 20
                    strokeWidth: 2
                    color: root.iconColor
                }
            }
            Text {
                objectName: "shortcutTitle"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: root.titleColor
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 15
                font.weight: Font.Medium
                font.capitalization: Font.MixedCase
            }
            AppFontIcon {
                Layout.alignment: Qt.AlignVCenter
                glyph: root.LayoutMirroring.enabled ? AppIcons.chevronLeft : AppIcons.chevronRight
                size: 16
                color: root.colors.textHint
            }
        }
    }
}
