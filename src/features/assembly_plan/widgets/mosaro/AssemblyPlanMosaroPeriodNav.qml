import QtQuick
import Quorvalin

// The plan's previous/next navigator: the period's title (and subtitle), the next step always
// allowed.
MosaroPeriodNav {
    objectName: "assemblyPlanPeriodNav"
    nextAllowed: true
    previousLabel: LabelTranslation.translate("assembly_plan_previous_period")
    nextLabel: LabelTranslation.translate("assembly_plan_next_period")
}
