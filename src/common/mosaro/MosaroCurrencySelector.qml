import QtQuick
import Quorvalin

// The display currency: TL, USD and EUR as segments; a change plays the selection haptic and
// calls changeAction with the code. Under a selected foreign currency stands its rate in TL
// (ExchangeRateBadge) when a rate and the number language are given.
Column {
    id: selector

    property bool isDark: false
    property string selectedCode: "TL"
    property var changeAction: null
    // The number language of the settings, e.g. AppSettings.numberLangCode; empty: not given.
    property string numberLanguage: ""
    // The selected currency's rate in TL; undefined: not given.
    property var rate: undefined

    readonly property var codes: ["TL", "USD", "EUR"]
    readonly property bool showsBadge: MosaroBadgeUnderSegmentLayout.showsRateBadge(codes, selectedCode, rate,
                                                                                    numberLanguage)

    spacing: 8

    MosaroSegmentedRow {
        id: segments
        objectName: "currencySegments"
        width: selector.width
        isDark: selector.isDark
        segments: selector.codes.map(code => ({ value: code, label: code }))
        selectedValue: selector.selectedCode
        changeAction: code => {
            AppHaptics.selection()
            if (typeof selector.changeAction === "function")
                selector.changeAction(code)
        }
    }
    MosaroBadgeUnderSegment {
        objectName: "currencyBadgeSlot"
        visible: selector.showsBadge
        width: selector.width
        segmentIndex: Math.max(0, selector.codes.indexOf(selector.selectedCode))
        segmentCount: selector.codes.length

        ExchangeRateBadge {
            objectName: "currencyRateBadge"
            isDark: selector.isDark
            currencyCode: selector.selectedCode
            rate: selector.showsBadge ? selector.rate : 0
            numberLanguage: selector.numberLanguage
        }
    }
}
