import QtQuick
import QtQuick.Controls
import Quorvalin
import QuorvalinPreview

// Review page for the assembly plan page over fixture entries on Tuesday 31 March 2026, signed in
// as a planner (`reader=true`: without the write right). `type`: month or week; `day`: a date key
// inside the period to show (default today); `selected`: the selected day; `variant`: full,
// quiet (no entries), empty (no days) or loading; `lang`: en or tr.
//   scripts/screenshot --page tests/preview/assembly_plan/AssemblyPlanPagePreview.qml --size 390x844 -- type=week
//   scripts/screenshot --page tests/preview/assembly_plan/AssemblyPlanPagePreview.qml --size 1280x800 -- dark=true lang=tr
Rectangle {
    id: root

    property bool dark: false
    property string lang: "en"
    property string type: "month"
    property string day: ""
    property string selected: ""
    property string variant: "full"
    property bool reader: false
    // For scripts/frame-timing: steps through twelve months, then switches week and month, one
    // step every 100 ms.
    property bool stepping: false
    property int step: 0

    color: MosaroColorTokens.resolve(dark).scaffold

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item {}
    }

    Component {
        id: pageComponent
        AssemblyPlanPage {}
    }

    function fill(page) {
        const options = { type: root.type, variant: root.variant }
        if (root.day !== "")
            options.day = root.day
        if (root.selected !== "")
            options.selected = root.selected
        AssemblyPlanPagePreview.present(page.pageState, options)
    }

    Component.onCompleted: {
        AssemblyPlanPagePreview.setNow("2026-03-31T09:00:00Z")
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        AppSettings.locale = Qt.locale(lang)
        AssemblyPlanPagePreview.signIn(!reader)
        const page = stack.push(pageComponent, {}, StackView.Immediate)
        presenter.page = page
        presenter.start()
    }

    // After the page's own first build from the (empty) controller.
    Timer {
        id: presenter
        property var page: null
        interval: 50
        onTriggered: {
            root.fill(page)
            if (root.stepping)
                stepper.start()
        }
    }

    Timer {
        id: stepper
        interval: 100
        repeat: true
        onTriggered: {
            root.step += 1
            const month = root.step % 24
            if (month < 12) {
                const date = new Date(Date.UTC(2026, 3 + month, 1, 9))
                AssemblyPlanPagePreview.present(presenter.page.pageState,
                                                { type: "month", variant: root.variant, day: date.toISOString().slice(0, 10) })
            } else {
                AssemblyPlanPagePreview.present(presenter.page.pageState,
                                                { type: month % 2 === 0 ? "week" : "month", variant: root.variant })
            }
        }
    }
}
