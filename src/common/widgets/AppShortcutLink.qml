import QtQuick
import Quorvalin

// One navigation shortcut: an icon, a label, an optional value and a chevron (a spinner while
// busy). It takes presses only with a tapAction and while not busy. A highlighted link lies on
// the soft accent and shows its label and chevron in the action colour.
Item {
    id: root

    property bool isDark: false
    // An AppIcons glyph.
    property string icon
    property string label
    property string valueText
    // function(); none: the link cannot be pressed.
    property var tapAction: null
    property bool busy: false
    property bool highlighted: false
    // Set by the group.
    property int groupPosition: AppItemRippleGeometry.NotInGroup

    readonly property bool pressable: typeof tapAction === "function" && !busy
    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property color actionColor: AppUiColorConstants.actionBg(isDark)

    implicitWidth: row.implicitWidth + 32
    // The kit item's padding, 2 px more above and below.
    implicitHeight: Math.max(44, row.implicitHeight + 28)

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: _press()

    function _press() {
        if (pressable)
            tapAction()
    }

    // Rounded where the item meets the group's corners.
    Item {
        id: highlight
        objectName: "highlight"
        visible: root.highlighted
        anchors.fill: parent
        readonly property real topRadius: AppItemRippleGeometry.topRadius(root.groupPosition)
        readonly property real bottomRadius: AppItemRippleGeometry.bottomRadius(root.groupPosition)
        readonly property real cornerRadius: Math.max(topRadius, bottomRadius)
        readonly property color fill: MosaroColorTokens.resolve(root.isDark).accentSoft

        Rectangle { anchors.fill: parent; radius: highlight.cornerRadius; color: highlight.fill }
        Rectangle {
            visible: highlight.topRadius < highlight.cornerRadius
            width: parent.width
            height: parent.height / 2
            color: highlight.fill
        }
        Rectangle {
            visible: highlight.bottomRadius < highlight.cornerRadius
            y: parent.height / 2
            width: parent.width
            height: parent.height / 2
            color: highlight.fill
        }
    }

    AppItemRipple {
        anchors.fill: parent
        isDark: root.isDark
        groupPosition: root.groupPosition
        enabled: root.pressable
        visible: root.pressable
    }

    Row {
        id: row
        x: 16
        width: root.width - 32
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        AppFontIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.icon.length > 0
            glyph: root.icon
            size: 20
            color: root.actionColor
        }
        Text {
            objectName: "linkLabel"
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - x - trailing.width - row.spacing
            text: root.label
            maximumLineCount: 1
            elide: Text.ElideRight
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 13
            font.weight: root.highlighted ? Font.Bold : Font.Medium
            color: root.highlighted ? root.actionColor : root.kit.colors.foreground
        }
        Row {
            id: trailing
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Text {
                objectName: "valueText"
                visible: root.valueText.length > 0
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(Math.ceil(implicitWidth), row.width / 2)
                text: root.valueText
                maximumLineCount: 1
                elide: Text.ElideRight
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 13
                color: root.kit.colors.mutedForeground
            }
            AppCircularProgress {
                objectName: "busySpinner"
                visible: root.busy
                anchors.verticalCenter: parent.verticalCenter
                size: 16
                strokeWidth: 2
                color: root.kit.colors.mutedForeground
            }
            AppFontIcon {
                objectName: "chevron"
                visible: !root.busy
                anchors.verticalCenter: parent.verticalCenter
                glyph: AppIcons.chevronRight
                size: 18
                color: root.highlighted ? root.actionColor : root.kit.colors.mutedForeground
            }
        }
    }

    TapHandler {
        enabled: root.pressable
        onTapped: root._press()
    }
    HoverHandler {
        enabled: root.pressable
        cursorShape: Qt.PointingHandCursor
    }
}
