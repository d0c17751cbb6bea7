import QtQuick
import Quorvalin

// The report body: one scrolling column with the period selector on top, then the loading
// placeholders, the report's sections or, for a period without data, the empty state in the
// space left. It always drags, with a bounce, even when shorter than the view.
Item {
    id: body

    property ReportingPageState pageState: null
    property bool isDark: false
    property real topInset: 0
    property real bottomInset: 0
    property real textScale: 1
    // Called with the tapped tile; opens the custom range picker for that end.
    property var customStartAction: null
    property var customEndAction: null
    readonly property ListView listView: list

    readonly property var sections: {
        const s = body.pageState
        if (!s)
            return ["selector"]
        if (s.isLoading)
            return ["selector", "skeleton"]
        return ["selector", s.hasData ? "loaded" : "empty"]
    }

    // The list follows the sections by name: a load that ends renames one place instead of
    // making the selector again.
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

    objectName: "reportingMosaroPhoneBody"

    ListView {
        id: list
        objectName: "reportingBodyList"
        anchors.fill: parent
        topMargin: body.topInset + 8
        bottomMargin: body.bottomInset + 88
        spacing: 0
        cacheBuffer: 960
        boundsBehavior: Flickable.DragAndOvershootBounds
        flickableDirection: Flickable.VerticalFlick
        interactive: true
        model: sectionModel
        // The selector's height, for the empty state's share of the view.
        property real selectorHeight: 0

        delegate: Item {
            id: section
            required property string name
            required property int index
            width: list.width
            height: content.item ? content.item.height : 0

            Loader {
                id: content
                width: parent.width
                sourceComponent: {
                    switch (section.name) {
                    case "selector": return selectorComponent
                    case "skeleton": return skeletonComponent
                    case "loaded": return loadedComponent
                    case "empty": return emptyComponent
                    }
                    return null
                }
            }
        }
    }

    Component {
        id: selectorComponent
        ReportingPeriodSelector {
            width: parent ? parent.width : 0
            onHeightChanged: list.selectorHeight = height
            Component.onCompleted: list.selectorHeight = height
            isDark: body.isDark
            numberLanguage: body.pageState ? body.pageState.numberLanguage : ""
            periodType: body.pageState ? body.pageState.periodType : 1
            periodTitle: body.pageState ? body.pageState.periodTitle : ""
            periodSubtitle: body.pageState ? body.pageState.periodSubtitle : ""
            nextAllowed: body.pageState ? body.pageState.nextAllowed : false
            customStartText: body.pageState ? body.pageState.customStartText : ""
            customEndText: body.pageState ? body.pageState.customEndText : ""
            typeAction: type => body.pageState.setPeriodType(type)
            previousAction: () => body.pageState.goToPreviousPeriod()
            nextAction: () => body.pageState.goToNextPeriod()
            customStartAction: body.customStartAction
            customEndAction: body.customEndAction
        }
    }
    Component {
        id: skeletonComponent
        ReportingMosaroCardsSkeleton {
            width: parent ? parent.width : 0
            height: implicitHeight
            isDark: body.isDark
            commercial: body.pageState.skeletonCommercial
            production: body.pageState.skeletonProduction
            financial: body.pageState.skeletonFinancial
        }
    }
    Component {
        id: loadedComponent
        ReportingMosaroLoadedSections {
            width: parent ? parent.width : 0
            isDark: body.isDark
            textScale: body.textScale
            pageState: body.pageState
        }
    }
    Component {
        id: emptyComponent
        DashboardEmptyState {
            objectName: "reportingNoData"
            width: parent ? parent.width : 0
            height: Math.max(implicitHeight, list.height - list.topMargin - list.bottomMargin - list.selectorHeight)
            isDark: body.isDark
            icon: AppIcons.navReports
            titleKey: "reporting_no_data_title"
            messageKey: "reporting_no_data_message"
        }
    }
}
