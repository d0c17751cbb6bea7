import QtQuick
import Quorvalin

// Week or month. Either choice reports its type, also when it is already shown (the plan ignores
// an unchanged type). periodType and the reported value are ReportingPeriodType values.
MosaroPeriodToggle {
    id: toggle

    // ReportingPeriodType: Week 0, Month 1.
    property int periodType: 1
    property var typeAction: null

    function report(type) {
        if (typeof toggle.typeAction === "function")
            toggle.typeAction(type)
    }

    objectName: "assemblyPlanPeriodToggle"
    firstLabel: LabelTranslation.translate("reporting_period_week")
    secondLabel: LabelTranslation.translate("reporting_period_month")
    firstSelected: periodType === 0
    firstAction: () => toggle.report(0)
    secondAction: () => toggle.report(1)
}
