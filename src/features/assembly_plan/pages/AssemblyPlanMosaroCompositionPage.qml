import QtQuick
import Quorvalin

// The wide plan page: on the left the toggle and the calendar with, under it, the period's count
// and the button back to the current period (only away from it); on the right the selected day,
// titled with its date and its count.
MosaroMultiPaneLayout {
    id: composition

    property string title
    property var pageState: null
    property var backAction: null

    objectName: "assemblyPlanCompositionPage"
    primaryPane: calendarPane
    secondaryPane: dayPane

    MosaroPane {
        id: calendarPane
        typeName: "assemblyPlanCalendar"
        component: Component {
            MosaroNestedPageHost {
                id: host
                objectName: "assemblyPlanCalendarPane"
                isDark: composition.isDark
                title: composition.title
                metrics: composition.metrics
                scrollView: calendarBody.listView
                backAction: composition.backAction

                AssemblyPlanMosaroPageBody {
                    id: calendarBody
                    anchors.fill: parent
                    pageState: composition.pageState
                    column: "calendar"
                    topInset: host.contentTopInset
                    bottomInset: host.paddingOf("bottom")
                    calendarFooter: composition.pageState.periodCountText !== "" || !composition.pageState.atCurrentPeriod
                                    ? footerComponent : null
                }
            }
        }
    }

    MosaroPane {
        id: dayPane
        typeName: "assemblyPlanDay"
        component: Component {
            MosaroSubScreenScaffold {
                id: scaffold
                objectName: "assemblyPlanDayPane"
                isDark: composition.isDark
                showBack: false
                title: composition.pageState.selectedDayTitle
                trailingText: composition.pageState.selectedDayCountText
                metrics: composition.metrics
                scrollView: dayBody.listView

                AssemblyPlanMosaroPageBody {
                    id: dayBody
                    anchors.fill: parent
                    pageState: composition.pageState
                    column: "day"
                    topInset: scaffold.contentTopInset
                    bottomInset: scaffold.paddingOf("bottom")
                }
            }
        }
    }

    Component {
        id: footerComponent
        Item {
            objectName: "assemblyPlanCalendarFooter"
            implicitHeight: Math.max(countText.implicitHeight, currentAction.implicitHeight)

            Text {
                id: countText
                objectName: "assemblyPlanFooterCount"
                visible: text !== ""
                x: 4
                anchors.verticalCenter: parent.verticalCenter
                text: composition.pageState.periodCountText
                color: MosaroColorTokens.resolve(composition.isDark).accent
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }
            AssemblyPlanCurrentPeriodAction {
                id: currentAction
                visible: !composition.pageState.atCurrentPeriod
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                isDark: composition.isDark
                atCurrent: composition.pageState.atCurrentPeriod
                label: composition.pageState.currentPeriodLabel
                goAction: () => composition.pageState.goToCurrentPeriod()
            }
        }
    }
}
