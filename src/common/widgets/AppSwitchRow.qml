import QtQuick
import QtQuick.Layouts
import Quorvalin

// A title, an optional subtitle and an AppSwitch at the trailing edge. Without a change action
// the switch is disabled.
Item {
    id: row

    property bool isDark: false
    property string title
    property string subtitle
    // The title's colour; the theme's foreground unless a row marks its state with another.
    property color titleColor: theme.colors.foreground
    property bool value: false
    property var changeAction: null
    property bool animationsDisabled: false
    property real leftPadding: 0
    property real topPadding: 0
    property real rightPadding: 0
    property real bottomPadding: 0

    readonly property bool hasAction: typeof changeAction === "function"
    readonly property var theme: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property alias switchControl: toggle

    implicitWidth: layout.implicitWidth + leftPadding + rightPadding
    implicitHeight: layout.implicitHeight + topPadding + bottomPadding

    RowLayout {
        id: layout
        anchors.fill: parent
        anchors.leftMargin: row.leftPadding
        anchors.topMargin: row.topPadding
        anchors.rightMargin: row.rightPadding
        anchors.bottomMargin: row.bottomPadding
        spacing: 12

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: row.subtitle.length > 0 ? Qt.AlignTop : Qt.AlignVCenter
            spacing: 2

            Text {
                Layout.fillWidth: true
                objectName: "switchRowTitle"
                text: row.title
                color: row.titleColor
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 15
                font.weight: Font.Medium
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                Layout.fillWidth: true
                visible: row.subtitle.length > 0
                text: row.subtitle
                color: row.theme.colors.mutedForeground
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 13
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
            }
        }

        AppSwitch {
            id: toggle
            Layout.alignment: row.subtitle.length > 0 ? Qt.AlignTop : Qt.AlignVCenter
            // Shifted 8 towards the trailing edge.
            transform: Translate { x: row.LayoutMirroring.enabled ? -8 : 8 }
            isDark: row.isDark
            value: row.value
            changeAction: row.changeAction
            enabled: row.hasAction
            animationsDisabled: row.animationsDisabled
        }
    }
}
