import QtQuick
import Quorvalin

// A link to another settings page: its icon, the label on one line and a chevron. A tap opens
// the destination as a new page on the link's navigator.
Item {
    id: link

    property bool isDark: false
    property string labelKey
    // The page's QML file (a URL or its text) or a Component.
    property var destination: null
    // An AppIcons role ("settingsUsers").
    property string icon
    // Given to the opened page.
    property var pageProperties: ({})
    // Set by the group, so that the ripple keeps to its corners.
    property int groupPosition: AppItemRippleGeometry.NotInGroup

    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property string labelText: LabelTranslation.translate(labelKey)
    readonly property string glyph: AppIcons[icon] || ""

    function open() {
        return SettingsNavLinkPush.push(link, destination, pageProperties)
    }

    objectName: "settingsNavLink"
    // From the label's own width: the row's width follows the link's.
    implicitWidth: 32 + (glyph.length > 0 ? 22 + 12 : 0) + Math.ceil(label.implicitWidth) + 12 + 18
    implicitHeight: Math.max(52, row.implicitHeight + 28)
    Accessible.role: Accessible.Link
    Accessible.name: labelText
    Accessible.onPressAction: open()

    AppItemRipple {
        anchors.fill: parent
        isDark: link.isDark
        groupPosition: link.groupPosition
    }
    Row {
        id: row
        x: 16
        width: link.width - 32
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        AppFontIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: link.glyph.length > 0
            glyph: link.glyph
            size: 22
            color: AppUiColorConstants.actionBg(link.isDark)
        }
        Text {
            id: label
            objectName: "navLinkLabel"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, row.width - (link.glyph.length > 0 ? 22 + row.spacing : 0) - chevron.width - row.spacing)
            text: link.labelText
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 15
            font.weight: Font.Medium
            font.capitalization: Font.MixedCase
            color: link.kit.colors.foreground
        }
        AppFontIcon {
            id: chevron
            anchors.verticalCenter: parent.verticalCenter
            glyph: link.LayoutMirroring.enabled ? AppIcons.chevronLeft : AppIcons.chevronRight
            size: 18
            color: link.kit.colors.mutedForeground
        }
    }
    TapHandler {
        objectName: "navLinkTap"
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: link.open()
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
