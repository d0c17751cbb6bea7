import QtQuick
import Quorvalin
import QuorvalinPreview

// Review page for the plan's dialogs, form and sheets over sample orders, each opened over an
// empty plan-coloured page. `variant`: formAssign, formPlaceholder, formDayBlock, picker (14
// days), orderDialog, reservationDialog, linkEmpty, linkFull.
//   scripts/screenshot --page tests/preview/assembly_plan/AssemblyPlanFormsPreview.qml --size 390x844 -- variant=formPlaceholder
//   scripts/screenshot --page tests/preview/assembly_plan/AssemblyPlanFormsPreview.qml --size 1280x800 -- dark=true variant=orderDialog
Rectangle {
    id: root

    property bool dark: false
    property string variant: "formAssign"
    readonly property var tokens: MosaroColorTokens.resolve(dark)

    color: tokens.scaffold

    function days(first, count) {
        const keys = []
        for (let day = first; day < first + count; ++day)
            keys.push("2026-03-" + String(day).padStart(2, "0"))
        return keys
    }
    function open() {
        const form = AssemblyPlanReservationForm
        switch (variant) {
        case "formAssign":
            form.showForm(root, "2026-03-10", dark, AssemblyPlanFormsPreview.sampleOrders(4), undefined)
            break
        case "formPlaceholder":
            form.showForm(root, "2026-03-10", dark, [],
                          AssemblyPlanFormsPreview.reservation("placeholder", days(10, 3), "Ege Su Yapı A.Ş.", "Vinç gerekli"))
            break
        case "formDayBlock":
            form.showForm(root, "2026-03-10", dark, [],
                          AssemblyPlanFormsPreview.reservation("dayBlock", days(10, 1), "", LabelTranslation.translate("assembly_plan_day_block_note_weather")))
            break
        case "picker":
            AssemblyPlanOccupancyPicker.showPicker(root, days(2, 14), LabelTranslation.translateTitleCase("assembly_plan_select_days_title"))
            break
        case "orderDialog":
            AssemblyPlanFormsPreview.showOrderDialog(root, days(10, 2))
            break
        case "reservationDialog":
            AssemblyPlanFormsPreview.showReservationDialog(root, "placeholder", true)
            break
        case "linkEmpty":
            AssemblyPlanFormsPreview.showLinkSheet(root, 0, dark)
            break
        case "linkFull":
            AssemblyPlanFormsPreview.showLinkSheet(root, 6, dark)
            break
        }
    }

    Component.onCompleted: AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
    // Popups need the page in its window.
    Timer {
        interval: 50
        running: true
        onTriggered: root.open()
    }
}
