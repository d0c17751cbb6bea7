import QtQuick
import Quorvalin

// The price without VAT on a key/value line, then the price with VAT large in a tinted box at
// the right.
Column {
    id: figures

    property bool isDark: false
    property string numberLanguage: AppSettings.numberLangCode
    property string currencyCode: "TL"
    property real priceExclVat: 0
    property real priceInclVat: 0

    readonly property var colors: MosaroColorTokens.resolve(isDark)

    objectName: "mosaroConfiguratorPriceFigures"
    spacing: 8

    MosaroKeyValueRow {
        objectName: "exclVatFigure"
        width: parent.width
        isDark: figures.isDark
        leftPadding: 0
        rightPadding: 0
        label: LabelTranslation.translate("excl_vat")
        value: TankConfiguratorSummaryDisplay.amountText(figures.numberLanguage, figures.priceExclVat, figures.currencyCode)
    }
    Item {
        width: parent.width
        implicitHeight: box.implicitHeight
        height: implicitHeight

        Rectangle {
            id: box
            anchors.right: parent.right
            width: Math.min(parent.width, Math.ceil(boxContent.implicitWidth) + 2 * 14)
            implicitHeight: boxContent.implicitHeight + 2 * 10
            radius: 14
            color: figures.colors.accentSoft

            Column {
                id: boxContent
                anchors.right: parent.right
                anchors.rightMargin: 14
                y: 10
                spacing: 2

                Text {
                    objectName: "inclVatLabel"
                    anchors.right: parent.right
                    text: TankConfiguratorSummaryDisplay.vatLabel(LabelTranslation.translate("incl_vat"), AppSettings.kdvRate)
                    color: figures.colors.textSecondary
                    font.pixelSize: 12
                }
                Text {
                    objectName: "inclVatFigure"
                    anchors.right: parent.right
                    textFormat: Text.StyledText
                    text: LocaleNumberHelper.format(figures.numberLanguage, figures.priceInclVat, 2)
                          + " <span style=\"font-weight:400;font-size:16px\">" + figures.currencyCode + "</span>"
                    color: figures.colors.textPrimary
                    font.pixelSize: 28
                    font.weight: Font.ExtraBold
                }
            }
        }
    }
}
