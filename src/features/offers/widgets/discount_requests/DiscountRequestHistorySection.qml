import QtQuick
import Quorvalin

// The offer's resolved discount requests, newest first: the section title, then one card per
// request, 12 apart, all with one label column. Nothing for an empty list. `requests` is a
// list of DiscountRequest values; `nameResolver` a function(userId) giving a display name.
Column {
    id: root

    property var requests: []
    property bool isDark: false
    property string numberLanguage: AppSettings.numberLangCode
    property var nameResolver: null

    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property var entries: DiscountRequestHistoryDisplay.entries(requests, numberLanguage, nameResolver)
    readonly property real labelWidth: measureLabels(AppSettings.locale, labelMetrics.font)

    // The language and font are arguments so that the width follows them.
    function measureLabels(locale, font) {
        let widest = 0
        const keys = DiscountRequestHistoryDisplay.allLabelKeys()
        for (let i = 0; i < keys.length; ++i) {
            widest = Math.max(widest, Math.ceil(labelMetrics.advanceWidth(LabelTranslation.translate(keys[i]))))
        }
        return widest + 8
    }

    objectName: "discountRequestHistorySection"
    visible: entries.length > 0
    spacing: 0

    FontMetrics {
        id: labelMetrics
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
    }

    Text {
        objectName: "historySectionTitle"
        visible: root.entries.length > 0
        width: parent.width
        leftPadding: 8
        topPadding: 18
        rightPadding: 8
        bottomPadding: 8
        text: LabelTranslation.translateUpper("discount_request_history_section")
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 10
        font.weight: Font.Medium
        font.letterSpacing: 0.2
        font.capitalization: Font.MixedCase
        color: root.kit.colors.mutedForeground
    }
    Column {
        width: parent.width
        spacing: 12

        Repeater {
            model: root.entries

            DiscountRequestHistoryEntryCard {
                required property var modelData

                width: parent.width
                entry: modelData
                isDark: root.isDark
                labelWidth: root.labelWidth
            }
        }
    }
}
