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
    // Read once per change: each read of a state list converts the whole list to script.
    readonly property var weekAgendas: pageState ? pageState.weekAgendas : []
    readonly property var weekRows: pageState ? pageState.weekRows : []
    readonly property var selectedAgenda: pageState ? pageState.selectedAgenda : ({})

    // Section names in display order. "period" holds the month grid with its count and the week
    // navigator; "agenda:selected" is the selected day's agenda, shown in a month and in the day
    // column; "agenda:N" and "row:N" are the places of the week's day agendas and rows, hidden in
    // a month. Switching between week and month shows and hides sections instead of making them.
    readonly property int dayPlaces: 7
    readonly property var sections: {
        const s = body.pageState
        if (!s)
            return []
        if (column === "day")
            return [s.selectedIndex >= 0 ? "agenda:selected" : "empty"]
        const list = ["toggle"]
        if (!s.hasGroups) {
            list.push(s.isLoading ? "loading" : "empty")
        } else {
            list.push("period")
            if (column === "combined")
                list.push("agenda:selected")
            const places = Math.max(body.dayPlaces, s.isMonth ? 0 : body.weekAgendas.length)
            for (let i = 0; i < places; ++i)
                list.push((column === "calendar" ? "row:" : "agenda:") + i)
        }
        if (column === "calendar" && calendarFooter !== null)
            list.push("footer")
        return list
    }

    // The list's model follows the sections by name, so that a period step only renames the
    // sections that differ: the grid, the navigator and the agendas stay made and rebind, where a
    // new model would make every section again within the step.
    function syncSections() {
        const names = body.sections
        let i = 0
        for (; i < names.length && i < sectionModel.count; ++i) {
            if (sectionModel.get(i).name !== names[i])
                sectionModel.setProperty(i, "name", names[i])
        }
        if (sectionModel.count > names.length)
            sectionModel.remove(names.length, sectionModel.count - names.length)
        for (; i < names.length; ++i)
            sectionModel.append({ name: names[i] })
    }
    onSectionsChanged: syncSections()
    Component.onCompleted: syncSections()

    ListModel {
        id: sectionModel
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
            // Each shown section brings its own gap: hidden places take no room.
            spacing: 0
            cacheBuffer: 800
            boundsBehavior: Flickable.DragAndOvershootBounds
            flickableDirection: Flickable.VerticalFlick
            // Stays draggable when the content is shorter than the view.
            interactive: true
            model: sectionModel
            delegate: Item {
                id: section
                required property string name
                required property int index
                readonly property string kind: name.indexOf(":") > 0 ? name.slice(0, name.indexOf(":")) : name
                // The day place, -1 for the selected day's agenda.
                readonly property int place: {
                    const tail = name.slice(name.indexOf(":") + 1)
                    return tail === "selected" ? -1 : parseInt(tail)
                }
                readonly property bool shown: {
                    const s = body.pageState
                    if (!s)
                        return false
                    if (kind === "agenda" && place < 0)
                        return s.selectedIndex >= 0 && (body.column === "day" || s.isMonth)
                    if (kind === "agenda")
                        return !s.isMonth && place < body.weekAgendas.length
                    if (kind === "row")
                        return !s.isMonth && place < body.weekRows.length
                    return true
                }
                readonly property real gap: index > 0 ? 12 : 0
                x: 16
                width: list.width - 32
                height: shown ? content.height + gap : 0
                visible: shown

                Loader {
                    id: content
                    readonly property bool shown: section.shown
                    readonly property int place: section.place
                    y: section.gap
                    width: parent.width
                    sourceComponent: {
                        switch (section.kind) {
                        case "toggle": return toggleComponent
                        case "loading": return loadingComponent
                        case "empty": return emptyComponent
                        case "period": return periodComponent
                        case "agenda": return agendaComponent
                        case "row": return rowComponent
                        case "footer": return body.calendarFooter
                        }
                        return null
                    }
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
        id: agendaComponent
        AssemblyPlanMosaroDayAgenda {
            readonly property bool placeShown: parent ? parent.shown : false
            readonly property int place: parent ? parent.place : -1
            agendaData: place < 0 ? body.selectedAgenda : place < body.weekAgendas.length ? body.weekAgendas[place] : ({})
            objectName: placeShown ? "assemblyDayAgenda_" + (agendaData.dateKey || "") : ""
            isDark: body.isDark
            canWrite: body.pageState.canWrite
            showHeader: body.column !== "day"
            acceptsInput: body.acceptsInput
        }
    }
    Component {
        id: rowComponent
        AssemblyPlanMosaroWeekDayRow {
            readonly property int place: parent ? parent.place : -1
            isDark: body.isDark
            day: place >= 0 && place < body.weekRows.length ? body.weekRows[place] : ({})
            tapAction: () => body.pageState.selectDateKey(day.dateKey)
        }
    }
    // Both calendars in one section, so that switching between week and month shows one and hides
    // the other instead of making a calendar within the step.
    Component {
        id: periodComponent
        Column {
            spacing: 12
            AssemblyPlanMosaroMonthGrid {
                visible: body.pageState.isMonth
                width: parent.width
                isDark: body.isDark
                pageState: body.pageState
                selectAction: key => body.pageState.selectDateKey(key)
                previousAction: () => body.pageState.goToPreviousPeriod()
                nextAction: () => body.pageState.goToNextPeriod()
            }
            Text {
                objectName: "assemblyPlanPeriodCount"
                visible: body.pageState.isMonth && body.column === "combined" && text !== ""
                leftPadding: 4
                text: body.pageState.periodCountText
                color: MosaroColorTokens.resolve(body.isDark).accent
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }
            Rectangle {
                objectName: "assemblyPlanWeekNavCard"
                visible: !body.pageState.isMonth
                width: parent.width
                color: MosaroColorTokens.resolve(body.isDark).card
                radius: 18
                implicitHeight: nav.implicitHeight + 20
                height: implicitHeight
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
}
