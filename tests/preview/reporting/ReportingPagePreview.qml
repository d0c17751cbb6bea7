import QtQuick
import Quorvalin
import QuorvalinPreview

// Review page for the report screen on Tuesday 17 March 2026. `user`: manager, financial,
// viewAll, production, sales or none (no reporting right); `dataSet`: full, loss, costOnly,
// noMoney, noQuotes or empty; `type`: week, month, year or custom; `back`: periods before the
// current one; `loading`; `currency`: TL, USD or EUR; `usdRate`, `eurRate`; `dark`; `lang`: en,
// tr or de.
//   scripts/screenshot --page tests/preview/reporting/ReportingPagePreview.qml --size 390x844 -- currency=USD
//   scripts/screenshot --page tests/preview/reporting/ReportingPagePreview.qml --size 1280x800 -- dark=true lang=tr user=production
Rectangle {
    id: root

    property bool dark: false
    property string lang: "en"
    property string user: "manager"
    property string dataSet: "full"
    property string type: "month"
    property int back: 0
    property bool loading: false
    property string currency: "TL"
    property real usdRate: 38.45
    property real eurRate: 41.9
    // Scrolls the body this far down before the picture.
    property real scroll: 0

    color: MosaroColorTokens.resolve(dark).scaffold

    Loader {
        id: pageLoader
        anchors.fill: parent
        active: false
        sourceComponent: ReportingPage {}
    }

    Component.onCompleted: {
        ReportingPagePreview.setNow("2026-03-17T09:00:00Z")
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        AppSettings.locale = Qt.locale(lang)
        ReportingPagePreview.signIn(user)
        pageLoader.active = true
        presenter.start()
    }

    // After the page's own first build from the (empty) controller.
    Timer {
        id: presenter
        interval: 50
        onTriggered: {
            ReportingPagePreview.present(pageLoader.item.pageState, {
                user: root.user,
                data: root.dataSet,
                type: root.type,
                back: root.back,
                loading: root.loading,
                currency: root.currency,
                usdRate: root.usdRate,
                eurRate: root.eurRate,
                lang: root.lang
            })
            if (root.scroll > 0)
                scroller.start()
        }
    }
    Timer {
        id: scroller
        interval: 200
        onTriggered: {
            const views = [pageLoader.item.scrollView]
            if (views[0])
                views[0].contentY = views[0].originY - views[0].topMargin + root.scroll
        }
    }
}
