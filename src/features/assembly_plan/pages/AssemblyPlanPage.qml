import QtQuick
import QtQuick.Controls
import Quorvalin

// The assembly plan screen. Narrow: one column under a bar with back, the title and the button
// back to the current period. Wide: the calendar and the selected day side by side. Opening it
// moves the plan to the current period and starts its watches; closing it stops nothing. While
// the plan saves, the page takes no pointer input and looks the same.
Item {
    id: page

    readonly property bool isDark: AppSettings.isDark
    readonly property alias pageState: pageState
    property var metrics: ({
        width: Window.window ? Window.window.width : page.width,
        height: Window.window ? Window.window.height : page.height
    })
    readonly property bool multiPane: MosaroMultiPaneRules.shouldUse(page, metrics)
    readonly property string title: LabelTranslation.translate("assembly_plan_title")

    function goBack() {
        if (pageState.isSaving)
            return
        MosaroCompositionBack.popEmbeddedPaneOrRoute(page.StackView.view, { width: page.Window.width, height: page.Window.height })
    }

    // False once the navigator has removed the page: a tap's flow that is still waiting (for
    // the candidate orders, a sheet) stops at its next step.
    property bool isShown: true

    objectName: "assemblyPlanPage"
    Component.onCompleted: pageState.open()
    StackView.onRemoved: isShown = false

    AssemblyPlanPageState {
        id: pageState
    }

    Loader {
        id: layoutLoader
        anchors.fill: parent
        sourceComponent: page.multiPane ? compositionPage : phonePage
    }

    // Over everything while saving: swallows presses, drags and wheel turns.
    MouseArea {
        objectName: "assemblyPlanSavingShield"
        anchors.fill: parent
        z: 100
        visible: pageState.isSaving
        enabled: visible
        acceptedButtons: Qt.AllButtons
        preventStealing: true
        hoverEnabled: true
        onWheel: wheel => wheel.accepted = true
    }

    Component {
        id: phonePage
        MosaroNestedPageHost {
            id: host
            objectName: "assemblyPlanPhonePage"
            isDark: page.isDark
            title: page.title
            metrics: page.metrics
            scrollView: phoneBody.listView
            backAction: () => page.goBack()
            trailingAction: AssemblyPlanCurrentPeriodAction {
                isDark: page.isDark
                atCurrent: page.pageState.atCurrentPeriod
                label: page.pageState.currentPeriodLabel
                goAction: () => page.pageState.goToCurrentPeriod()
            }

            AssemblyPlanMosaroPageBody {
                id: phoneBody
                anchors.fill: parent
                pageState: page.pageState
                column: "combined"
                topInset: host.contentTopInset
                bottomInset: host.paddingOf("bottom")
            }
        }
    }

    Component {
        id: compositionPage
        AssemblyPlanMosaroCompositionPage {
            isDark: page.isDark
            title: page.title
            metrics: page.metrics
            pageState: page.pageState
            backAction: () => page.goBack()
        }
    }
}
