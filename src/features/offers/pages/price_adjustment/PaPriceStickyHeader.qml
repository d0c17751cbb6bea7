import QtQuick
import Quorvalin

// The pinned header of the narrow layout on a glass bar: the top inset, the title band (shown
// as far as the chrome is) and the price band, where the full price card hands over to the
// compact bar as the column scrolls. Reports the measured title band and price card heights.
Item {
    id: header

    property bool isDark: false
    property var controller: null
    property var backAction: null
    property real topInset: 0
    property real titleBand: 56
    property real chromeVisibility: 1
    property real progress: 0
    property real compactBarHeight: 76
    // What scrolls under the header, blurred by its glass.
    property Item backdrop: null

    readonly property real titleShownHeight: PriceStickyHeaderGeometry.titleBandShownHeight(height, topInset, titleBand,
                                                                                         chromeVisibility)
    readonly property real fullCardOpacity: PriceStickyHeaderGeometry.fullCardOpacity(progress)
    readonly property real compactBarOpacity: PriceStickyHeaderGeometry.compactBarOpacity(progress)
    readonly property alias fullCard: fullLayer
    readonly property alias compactBar: bar

    signal titleBandMeasured(real height)
    signal priceCardMeasured(real height)

    objectName: "paPriceStickyHeader"
    visible: PriceStickyHeaderGeometry.drawsHeader(height)
    clip: true

    // The column scrolls under the header: a near-opaque ground keeps the prices readable where
    // the glass cannot blur (the software renderer).
    Rectangle {
        anchors.fill: parent
        color: MosaroColorTokens.resolve(header.isDark).scaffold
        opacity: 0.92
    }
    AppGlassChrome {
        anchors.fill: parent
        edge: AppGlassEdge.Top
        isDark: header.isDark
        backdrop: header.backdrop
        backdropRect: Qt.rect(0, 0, width, height)
    }

    Item {
        id: titleClip
        objectName: "paTitleBand"
        y: Math.min(header.topInset, header.height)
        width: header.width
        height: header.titleShownHeight
        opacity: header.chromeVisibility
        clip: true

        AppNestedPageHeader {
            id: titleBar
            width: parent.width
            isDark: header.isDark
            title: LabelTranslation.translate("price_adjustment_title")
            showsBack: true
            backAction: header.backAction
            onHeightChanged: if (width >= 1) header.titleBandMeasured(height + header.topInset)
            Component.onCompleted: header.titleBandMeasured(height + header.topInset)
        }
    }

    Item {
        id: band
        objectName: "paShrinkingPriceBand"
        y: titleClip.y + titleClip.height
        width: header.width
        height: Math.max(0, header.height - y)
        clip: true

        Item {
            id: fullLayer
            objectName: "paFullPriceLayer"
            width: Math.min(PriceAdjustmentLayoutRules.narrowContentMaxWidth, band.width - 16)
            x: (band.width - width) / 2
            height: PriceStickyHeaderGeometry.fullCardHeightInBand(band.height)
            clip: true
            opacity: header.fullCardOpacity
            enabled: PriceStickyHeaderGeometry.fullCardTakesInput(header.progress)
            visible: opacity > 0

            PaPriceCard {
                id: priceCard
                width: parent.width
                isDark: header.isDark
                controller: header.controller
                onHeightChanged: if (width >= 1) header.priceCardMeasured(height)
                onWidthChanged: if (width >= 1) header.priceCardMeasured(height)
            }
        }

        PaPriceStickySummaryBar {
            id: bar
            objectName: "paCompactPriceBar"
            width: fullLayer.width
            x: fullLayer.x
            y: PriceStickyHeaderGeometry.compactBarTopInBand(band.height)
            height: PriceStickyHeaderGeometry.compactBarHeightInBand(band.height, header.compactBarHeight)
            isDark: header.isDark
            controller: header.controller
            opacity: header.compactBarOpacity
            enabled: PriceStickyHeaderGeometry.compactBarTakesInput(header.progress)
            visible: opacity > 0
        }
    }
}
