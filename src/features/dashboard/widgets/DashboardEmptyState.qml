import QtQuick
import Quorvalin

// A centred notice where a list would be: no data yet, or no right to see it.
Item {
    id: root

    // A glyph of AppIcons.
    property string icon
    property string titleKey
    property string messageKey
    property bool isDark: false

    implicitWidth: column.implicitWidth + 2 * DashboardListLayout.emptyPadding
    implicitHeight: column.implicitHeight + 2 * DashboardListLayout.emptyPadding

    Column {
        id: column
        anchors.centerIn: parent
        width: Math.max(0, root.width - 2 * DashboardListLayout.emptyPadding)
        spacing: 0

        AppFontIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            glyph: root.icon
            size: DashboardListLayout.emptyIconSize
            color: AppUiColorConstants.textMuted(root.isDark)
        }
        Item { width: 1; height: DashboardListLayout.emptyIconGap }
        Text {
            objectName: "emptyTitle"
            width: parent.width
            text: LabelTranslation.translate(root.titleKey)
            color: AppUiColorConstants.textPrimary(root.isDark)
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: DashboardListLayout.emptyTitleSize
            font.weight: DashboardListLayout.emptyTitleWeight
            font.capitalization: Font.MixedCase
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Item { width: 1; height: DashboardListLayout.emptyTitleGap }
        Text {
            objectName: "emptyMessage"
            width: parent.width
            text: LabelTranslation.translate(root.messageKey)
            color: AppUiColorConstants.textMuted(root.isDark)
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: DashboardListLayout.emptyMessageSize
            font.capitalization: Font.MixedCase
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
}
