import QtQuick
import Quorvalin

// The report's period: week, month, year or custom as a choice toggle, then the custom range's
// date tiles or a card with the period navigator. Forward steps stop at the current period.
Column {
    id: selector

    // A ReportingPeriodType.
    property int periodType: 1
    property string periodTitle
    property string periodSubtitle
    property bool nextAllowed: false
    property string customStartText
    property string customEndText
    property bool isDark: false
    property string numberLanguage
    property var typeAction: null
    property var previousAction: null
    property var nextAction: null
    // Called with the tile (start or end) that was tapped; it opens the picker.
    property var customStartAction: null
    property var customEndAction: null

    readonly property bool isCustom: periodType === 3

    objectName: "reportingPeriodSelector"
    spacing: 12

    MosaroChoiceToggle {
        objectName: "reportingPeriodToggle"
        width: parent.width
        isDark: selector.isDark
        options: [
            { value: 0, label: LabelTranslation.translate("reporting_period_week") },
            { value: 1, label: LabelTranslation.translate("reporting_period_month") },
            { value: 2, label: LabelTranslation.translate("reporting_period_year") },
            { value: 3, label: LabelTranslation.translate("reporting_period_custom") }
        ]
        selectedValue: selector.periodType
        changeAction: value => {
            if (typeof selector.typeAction === "function")
                selector.typeAction(value)
        }
    }
    ReportingCustomRangeFields {
        width: parent.width
        visible: selector.isCustom
        isDark: selector.isDark
        numberLanguage: selector.numberLanguage
        startText: selector.customStartText
        endText: selector.customEndText
        startAction: selector.customStartAction
        endAction: selector.customEndAction
    }
    MosaroCard {
        objectName: "reportingPeriodNavCard"
        width: parent.width
        visible: !selector.isCustom
        isDark: selector.isDark
        topPadding: 10
        bottomPadding: 10
        leftPadding: 12
        rightPadding: 12

        MosaroPeriodNav {
            objectName: "reportingPeriodNav"
            isDark: selector.isDark
            title: selector.periodTitle
            subtitle: selector.periodSubtitle
            nextAllowed: selector.nextAllowed
            previousLabel: LabelTranslation.translate("reporting_previous_period")
            nextLabel: LabelTranslation.translate("reporting_next_period")
            previousAction: () => {
                if (typeof selector.previousAction === "function")
                    selector.previousAction()
            }
            nextAction: () => {
                if (typeof selector.nextAction === "function")
                    selector.nextAction()
            }
        }
    }
}
