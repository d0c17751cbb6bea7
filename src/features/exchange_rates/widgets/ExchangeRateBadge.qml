import QtQuick
import Quorvalin

// "1 USD = 46,20 TL" on one line in the accent colour, in a thin rounded frame. Cut with an
// ellipsis when the badge is given less than its implicit width.
Rectangle {
    id: badge

    property bool isDark: false
    property string currencyCode
    property real rate: 0
    // The number language of the settings (AppSettings.numberLangCode).
    property string numberLanguage
    readonly property color accent: ExchangeRateBadgeConstants.accentColor(isDark)
    readonly property real horizontalInset: 7 + border.width
    readonly property real verticalInset: 2 + border.width

    // The badge's text: the rate with two decimals in the number language's style.
    function formatLabel(code, language, value) {
        return "1 " + code + " = " + LocaleNumberHelper.format(language, value, 2) + " TL"
    }

    implicitWidth: Math.ceil(label.implicitWidth) + 2 * horizontalInset
    implicitHeight: Math.ceil(label.implicitHeight) + 2 * verticalInset
    radius: 6
    color: ExchangeRateBadgeConstants.fillColor(isDark)
    border.width: 0.8
    border.color: accent

    Text {
        id: label

        objectName: "exchangeRateBadgeLabel"
        anchors.fill: parent
        anchors.leftMargin: badge.horizontalInset
        anchors.rightMargin: badge.horizontalInset
        anchors.topMargin: badge.verticalInset
        anchors.bottomMargin: badge.verticalInset
        text: badge.formatLabel(badge.currencyCode, badge.numberLanguage, badge.rate)
        color: badge.accent
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 10
        font.weight: Font.Medium
        maximumLineCount: 1
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
}
