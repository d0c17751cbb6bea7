import QtQuick
import Quorvalin

// The month card: the navigator with the month's title, the weekday header, one row of seven
// days per week (the current week hatched behind its cells) and the legend.
Rectangle {
    id: grid

    property bool isDark: false
    property var pageState: null
    property var selectAction: null
    property var previousAction: null
    property var nextAction: null

    readonly property var tokens: MosaroColorTokens.resolve(isDark)
    // Read once per page change: each read of a state list converts the whole list to script.
    readonly property var cells: pageState ? pageState.monthCells : []
    readonly property var weekdayLabels: pageState ? pageState.weekdayLabels : []
    readonly property real columnWidth: Math.max(0, (content.width) / 7)

    objectName: "assemblyPlanMonthGrid"
    color: tokens.card
    radius: 18
    implicitHeight: content.implicitHeight + 24

    Column {
        id: content
        x: 12
        y: 12
        width: grid.width - 24
        spacing: 8

        AssemblyPlanMosaroPeriodNav {
            width: parent.width
            isDark: grid.isDark
            title: grid.pageState ? grid.pageState.periodTitle : ""
            previousAction: grid.previousAction
            nextAction: grid.nextAction
        }
        Row {
            objectName: "weekdayHeader"
            Repeater {
                model: 7
                Text {
                    required property int index
                    width: grid.columnWidth
                    horizontalAlignment: Text.AlignHCenter
                    text: grid.weekdayLabels[index] || ""
                    color: grid.tokens.textMuted
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 12
                    font.weight: Font.Medium
                }
            }
        }
        Column {
            width: parent.width
            // Six rows always, the unused ones hidden: a month of another row count rebinds the
            // cells instead of making them again.
            Repeater {
                model: 6
                Item {
                    id: weekRow
                    required property int index
                    objectName: "assemblyMonthRow_" + index
                    readonly property bool isCurrentWeek: grid.pageState !== null && grid.pageState.currentWeekRow === index
                    visible: grid.pageState !== null && index < grid.pageState.monthRowCount
                    // A hidden row keeps its size (the column skips it): a hatch resized is a
                    // hatch painted again.
                    width: content.width
                    height: 48

                    AssemblyPlanWeekHatch {
                        objectName: "weekHatch"
                        anchors.fill: parent
                        visible: weekRow.isCurrentWeek
                        radius: 12
                        color: grid.tokens.hatch
                        opacity: 0.4
                    }
                    Row {
                        Repeater {
                            model: 7
                            AssemblyPlanMosaroMonthCell {
                                required property int index
                                readonly property int cellIndex: weekRow.index * 7 + index
                                width: grid.columnWidth
                                height: weekRow.height
                                isDark: grid.isDark
                                cellData: cellIndex < grid.cells.length ? grid.cells[cellIndex] : ({})
                                tapAction: () => {
                                    if (typeof grid.selectAction === "function")
                                        grid.selectAction(cellData.dateKey)
                                }
                            }
                        }
                    }
                }
            }
        }
        AssemblyPlanMosaroCalendarLegend {
            width: parent.width
            topPadding: 4
            isDark: grid.isDark
        }
    }
}
