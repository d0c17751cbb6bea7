import QtQuick
import Quorvalin

// A tappable card row: an icon in a 40-point square, a title over a subtitle, a chevron. Without
// a tap action, or disabled, it is drawn muted and ignores taps.
MosaroCard {
    id: row

    property string icon
    property string title
    property string subtitle
    property var tapAction: null
    property bool actionEnabled: true

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property bool interactive: actionEnabled && typeof tapAction === "function"

    function activate() {
        if (interactive)
            tapAction()
    }

    topPadding: 12
    bottomPadding: 12
    leftPadding: 12
    rightPadding: 12
    opacity: interactive ? 1 : 0.5
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: activate()

    Item {
        width: parent.width
        implicitHeight: Math.max(40, texts.implicitHeight)

        Rectangle {
            id: iconBox
            width: 40
            height: 40
            anchors.verticalCenter: parent.verticalCenter
            radius: 12
            color: row.colors.accentSoft

            AppFontIcon {
                anchors.centerIn: parent
                glyph: row.icon
                size: 20
                color: row.colors.accent
            }
        }
        Column {
            id: texts
            anchors.left: iconBox.right
            anchors.leftMargin: 12
            anchors.right: chevron.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                objectName: "navRowTitle"
                width: parent.width
                text: row.title
                elide: Text.ElideRight
                color: row.colors.textPrimary
                font.pixelSize: 15
                font.weight: Font.DemiBold
            }
            Text {
                width: parent.width
                text: row.subtitle
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: row.colors.textMuted
                font.pixelSize: 12
            }
        }
        AppFontIcon {
            id: chevron
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            glyph: AppIcons.chevronRight
            size: 18
            color: row.colors.textMuted
        }
        // The whole card takes the tap.
        MouseArea {
            objectName: "navRowTapArea"
            x: -row.leftPadding
            y: -row.topPadding
            width: parent.width + row.leftPadding + row.rightPadding
            height: parent.height + row.topPadding + row.bottomPadding
            enabled: row.interactive
            cursorShape: row.interactive ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: row.activate()
        }
    }
}
