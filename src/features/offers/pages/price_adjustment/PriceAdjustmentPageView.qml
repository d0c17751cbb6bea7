import QtQuick
import Quorvalin

// The price page's screens over a page state (the page's controller, or a stand-in in the
// gallery): the narrow, phone-landscape or wide layout for the width the page gets.
Item {
    id: view

    property var controller: null
    property Item page: null
    property bool isDark: AppSettings.isDark
    property var backAction: null

    readonly property int layoutKind: PriceAdjustmentLayoutRules.layoutFor(width, Window.width > 0 ? Window.width : width,
                                                                           Window.height > 0 ? Window.height : height)
    readonly property Item layoutItem: loader.item

    objectName: "priceAdjustmentPageView"

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: view.layoutKind === PriceAdjustmentLayoutRules.Narrow ? narrow : twoColumns
    }

    Component {
        id: narrow
        PaNarrowLayout {
            isDark: view.isDark
            controller: view.controller
            page: view.page
            backAction: view.backAction
        }
    }
    Component {
        id: twoColumns
        PaTwoColumnLayout {
            isDark: view.isDark
            controller: view.controller
            page: view.page
            backAction: view.backAction
            phoneLandscape: view.layoutKind === PriceAdjustmentLayoutRules.PhoneLandscape
        }
    }
}
