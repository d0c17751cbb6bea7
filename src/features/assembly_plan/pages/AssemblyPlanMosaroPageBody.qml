import QtQuick
import Quorvalin

// One column of the plan page in a lazy list with the scroll-to-top button: "combined" (toggle,
// calendar and the agendas; narrow layout), "calendar" (toggle and calendar, then the footer row;
// wide left pane) or "day" (the selected day's agenda; wide right pane). Week days are made as
// they scroll in. Everything shown comes from the page state; changes go to it.
AppScrollToTopOverlay {
    id: body

    property var pageState: null
    // "combined", "calendar" or "day".
    property string column: "combined"
    property real topInset: 0
    property real bottomInset: 0
    // A row under the calendar of the "calendar" column.
    property Component calendarFooter: null
    readonly property ListView listView: _scrollController
    readonly property bool acceptsInput: pageState !== null && !pageState.isSaving

    // Section names in display order; "day:N" is the agenda of day group N, "row:N" its week row.
    readonly property var sections: {
        const s = body.pageState
        if (!s)
            return []
        if (column === "day")
            return [s.selectedIndex >= 0 ? "selectedAgenda" : "empty"]
        const list = ["toggle"]
        if (!s.hasGroups) {
            list.push(s.isLoading ? "loading" : "empty")
        } else if (s.isMonth) {
            list.push("grid")
            if (column === "combined") {
                if (s.periodCountText !== "")
                    list.push("periodCount")
                if (s.selectedIndex >= 0)
                    list.push("selectedAgenda")
            }
        } else {
            list.push("weekNav")
            for (let i = 0; i < s.agendas.length; ++i)
                list.push((column === "calendar" ? "row:" : "day:") + i)
        }
        if (column === "calendar" && calendarFooter !== null)
            list.push("footer")
        return list
    }

    objectName: "assemblyPlanBody_" + column
    isDark: AppSettings.isDark
    bottomSafeInset: bottomInset

    childBuilder: Component {
        ListView {
            id: list
            objectName: "assemblyPlanList_" + body.column
            topMargin: body.topInset + 12
            bottomMargin: body.bottomInset + 32
            leftMargin: 0
            spacing: 12
            cacheBuffer: 800
            boundsBehavior: Flickable.DragAndOvershootBounds
            flickableDirection: Flickable.VerticalFlick
            // Stays draggable when the content is shorter than the view.
            interactive: true
            model: body.sections.length
            delegate: Loader {
                id: section
                required property int index
                readonly property string name: body.sections[index] || ""
                readonly property int dayIndex: name.indexOf(":") > 0 ? parseInt(name.slice(name.indexOf(":") + 1)) : -1
                x: 16
                width: list.width - 32
                sourceComponent: {
                    if (name.startsWith("day:"))
                        return dayComponent
                    if (name.startsWith("row:"))
                        return rowComponent
                    switch (name) {
                    case "toggle": return toggleComponent
                    case "loading": return loadingComponent
                    case "empty": return emptyComponent
                    case "grid": return gridComponent
                    case "periodCount": return periodCountComponent
                    case "selectedAgenda": return selectedAgendaComponent
                    case "weekNav": return weekNavComponent
                    case "footer": return body.calendarFooter
                    }
                    return null
                }
            }
        }
    }

    Component {
        id: toggleComponent
        AssemblyPlanMosaroPeriodToggle {
            isDark: body.isDark
            periodType: body.pageState.isMonth ? 1 : 0
            typeAction: type => body.pageState.setPeriodType(type)
        }
    }
    Component {
        id: loadingComponent
        Item {
            objectName: "assemblyPlanLoading"
            implicitHeight: 160
            AppCircularProgress {
                anchors.centerIn: parent
                size: 28
                strokeWidth: 3
                color: MosaroColorTokens.resolve(body.isDark).accent
            }
        }
    }
    Component {
        id: emptyComponent
        Item {
            implicitHeight: emptyText.implicitHeight + 64
            Text {
                id: emptyText
                objectName: "assemblyPlanEmpty"
                anchors.centerIn: parent
                width: Math.min(parent.width, 420)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: LabelTranslation.translate("assembly_plan_empty_message")
                color: MosaroColorTokens.resolve(body.isDark).textMuted
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 14
            }
        }
    }
    Component {
        id: gridComponent
        AssemblyPlanMosaroMonthGrid {
            isDark: body.isDark
            pageState: body.pageState
            selectAction: key => body.pageState.selectDateKey(key)
            previousAction: () => body.pageState.goToPreviousPeriod()
            nextAction: () => body.pageState.goToNextPeriod()
        }
    }
    Component {
        id: periodCountComponent
        Text {
            objectName: "assemblyPlanPeriodCount"
            leftPadding: 4
            text: body.pageState.periodCountText
            color: MosaroColorTokens.resolve(body.isDark).accent
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
    }
    Component {
        id: selectedAgendaComponent
        AssemblyPlanMosaroDayAgenda {
            isDark: body.isDark
            agendaData: body.pageState.selectedIndex >= 0 ? body.pageState.agendas[body.pageState.selectedIndex] : ({})
            canWrite: body.pageState.canWrite
            showHeader: body.column !== "day"
            acceptsInput: body.acceptsInput
        }
    }
    Component {
        id: dayComponent
        AssemblyPlanMosaroDayAgenda {
            readonly property int dayIndex: parent ? parent.dayIndex : -1
            isDark: body.isDark
            agendaData: dayIndex >= 0 && dayIndex < body.pageState.agendas.length ? body.pageState.agendas[dayIndex] : ({})
            canWrite: body.pageState.canWrite
            showHeader: true
            acceptsInput: body.acceptsInput
        }
    }
    Component {
        id: rowComponent
        AssemblyPlanMosaroWeekDayRow {
            readonly property int dayIndex: parent ? parent.dayIndex : -1
            isDark: body.isDark
            day: dayIndex >= 0 && dayIndex < body.pageState.weekRows.length ? body.pageState.weekRows[dayIndex] : ({})
            tapAction: () => body.pageState.selectDateKey(day.dateKey)
        }
    }
    Component {
        id: weekNavComponent
        Rectangle {
            objectName: "assemblyPlanWeekNavCard"
            color: MosaroColorTokens.resolve(body.isDark).card
            radius: 18
            implicitHeight: nav.implicitHeight + 20
            AssemblyPlanMosaroPeriodNav {
                id: nav
                x: 12
                y: 10
                width: parent.width - 24
                isDark: body.isDark
                title: body.pageState.periodTitle
                subtitle: body.pageState.periodSubtitle
                previousAction: () => body.pageState.goToPreviousPeriod()
                nextAction: () => body.pageState.goToNextPeriod()
            }
        }
    }
}
