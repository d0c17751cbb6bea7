import QtQuick
import Quorvalin

// One day of the week in the wide layout's calendar pane: its title and, with entries, their
// count in the accent colour; the soft fill while selected. A tap selects the day.
MosaroListTile {
    id: row

    // {dateKey, title, count, selected} from the page state.
    property var day: ({})
    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    objectName: "assemblyWeekDayRow_" + (day.dateKey || "")
    cornerRadius: 14
    topPadding: 12
    bottomPadding: 12
    color: day.selected === true ? tokens.surfaceMuted : tokens.card

    Item {
        width: parent ? parent.width : 0
        implicitHeight: Math.max(title.implicitHeight, count.implicitHeight)
        height: implicitHeight

        Text {
            id: title
            width: parent.width - (count.visible ? count.width + 12 : 0)
            anchors.verticalCenter: parent.verticalCenter
            text: row.day.title || ""
            color: row.tokens.textPrimary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 15
            font.weight: row.day.selected === true ? Font.Bold : Font.Medium
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Text {
            id: count
            objectName: "weekDayCount"
            visible: (row.day.count || 0) > 0
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: String(row.day.count || 0)
            color: row.tokens.accent
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 15
            font.weight: Font.Bold
        }
    }
}
