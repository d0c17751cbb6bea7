import QtQuick
import Quorvalin

// The wide and phone-landscape layouts: a nested page titled Price Adjustments holding two
// columns, the input cards left and the summary right, sharing the width equally. The wide
// layout is at most 1200 px wide and centred; on a folding window the left column ends at the
// hinge and the hinge stays empty.
MosaroNestedPageHost {
    id: layout

    property var controller: null
    property Item page: null
    property bool phoneLandscape: false

    readonly property real rowWidth: phoneLandscape ? flick.width - 16 : Math.min(PriceAdjustmentLayoutRules.wideMaxWidth, flick.width - 16)
    readonly property var hinge: AppShellLayout.foldHingeSplitOf(metrics, rowWidth)
    readonly property real gap: hinge ? Math.max(0, hinge.gapWidth) : 8
    readonly property real leftWidth: hinge ? Math.max(0, hinge.leadingWidth) : (rowWidth - gap) / 2
    readonly property real rightWidth: Math.max(0, rowWidth - leftWidth - gap)
    readonly property alias flickable: flick

    objectName: phoneLandscape ? "paPhoneLandscapeLayout" : "paWideLayout"
    title: LabelTranslation.translate("price_adjustment_title")
    metrics: ({ width: Window.width > 0 ? Window.width : layout.width, height: Window.height > 0 ? Window.height : layout.height })
    scrollView: flick

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: row.y + row.height + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Item {
            id: row
            objectName: "paTwoColumnRow"
            y: layout.contentTopInset + 8
            x: (flick.width - width) / 2
            width: layout.rowWidth
            height: Math.max(adjustments.height, summary.height)

            PaAdjustmentPanel {
                id: adjustments
                width: layout.leftWidth
                isDark: layout.isDark
                controller: layout.controller
            }
            PaSummaryPanel {
                id: summary
                x: layout.leftWidth + layout.gap
                width: layout.rightWidth
                isDark: layout.isDark
                controller: layout.controller
                page: layout.page
                sharingAllowed: PriceAdjustmentLayoutRules.allowsSharing(layout.phoneLandscape ? PriceAdjustmentLayoutRules.PhoneLandscape
                                                                                              : PriceAdjustmentLayoutRules.Wide)
            }
        }
    }
}
