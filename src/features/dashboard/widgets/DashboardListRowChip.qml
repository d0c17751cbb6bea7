import QtQuick
import Quorvalin

// A small chip of a list row: an already translated label at 10 px on a rounded fill.
Rectangle {
    id: root

    property string label
    property color textColor: "black"
    property color fillColor: "transparent"
    property int maximumLines: 1
    property bool centered: false
    property int fontWeight: Font.Medium

    implicitWidth: Math.ceil(labelText.implicitWidth) + 2 * DashboardListLayout.chipHorizontalPadding
    implicitHeight: labelText.implicitHeight + 2 * DashboardListLayout.chipVerticalPadding
    radius: DashboardListLayout.chipRadius
    color: fillColor

    Text {
        id: labelText
        objectName: "chipLabel"
        x: DashboardListLayout.chipHorizontalPadding
        y: DashboardListLayout.chipVerticalPadding
        width: Math.max(0, root.width - 2 * DashboardListLayout.chipHorizontalPadding)
        text: root.label
        color: root.textColor
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: DashboardListLayout.chipFontSize
        font.weight: root.fontWeight
        font.capitalization: Font.MixedCase
        lineHeight: DashboardListLayout.chipLineHeight
        maximumLineCount: root.maximumLines
        wrapMode: root.maximumLines > 1 ? Text.Wrap : Text.NoWrap
        elide: Text.ElideRight
        horizontalAlignment: root.centered ? Text.AlignHCenter : Text.AlignLeft
    }
}
