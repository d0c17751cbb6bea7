import QtQuick
import Quorvalin

// The warnings, then the prices; a blocked tank shows no price, only the banner ending in the
// error text.
Column {
    id: section

    property bool isDark: false
    property string numberLanguage: AppSettings.numberLangCode
    property bool hasWarnings: false
    property bool hardBlocked: false
    property var warningMessages: []
    property real priceExclVat: 0
    property real priceInclVat: 0
    property string currencyCode: "TL"

    objectName: "compactVolumePriceSection"

    CompactVolumeWarningBanner {
        visible: section.hasWarnings
        width: parent.width
        isDark: section.isDark
        messages: section.warningMessages
        appendPriceCalculationError: section.hardBlocked
    }
    Item {
        visible: section.hasWarnings && !section.hardBlocked
        width: 1
        height: 12
    }
    TankConfiguratorPriceSummaryRows {
        visible: !section.hardBlocked
        width: parent.width
        isDark: section.isDark
        numberLanguage: section.numberLanguage
        priceExclVat: section.priceExclVat
        priceInclVat: section.priceInclVat
        currencyCode: section.currencyCode
    }
}
