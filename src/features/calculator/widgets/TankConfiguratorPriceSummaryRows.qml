import QtQuick
import Quorvalin

// The price without and with VAT: the label at the left, the amount at the right on one
// baseline, the including-VAT price larger as the figure that counts.
Column {
    id: rows

    property bool isDark: false
    property string numberLanguage: AppSettings.numberLangCode
    property real priceExclVat: 0
    property real priceInclVat: 0
    property string currencyCode: "TL"

    readonly property var colors: MosaroColorTokens.resolve(isDark)

    objectName: "tankConfiguratorPriceSummaryRows"
    spacing: 4

    component PriceRow: Item {
        id: row
        property string label
        property real amount: 0
        property int size: 16
        property int weight: Font.Light
        property color textColor: "black"
        property color mutedColor: "gray"
        property string numberLanguage: "en"
        property string currencyCode: ""

        width: parent ? parent.width : 0
        implicitHeight: amountText.implicitHeight

        Text {
            id: amountText
            objectName: "amountText"
            anchors.right: parent.right
            textFormat: Text.StyledText
            text: LocaleNumberHelper.format(row.numberLanguage, row.amount, 2)
                  + " <span style=\"font-weight:100\">" + row.currencyCode + "</span>"
            color: row.textColor
            font.pixelSize: row.size
            font.weight: row.weight
        }
        Text {
            id: labelText
            objectName: "labelText"
            anchors.left: parent.left
            anchors.right: amountText.left
            anchors.rightMargin: 12
            anchors.baseline: amountText.baseline
            text: row.label
            elide: Text.ElideRight
            color: row.mutedColor
            font.pixelSize: 14
        }
    }

    PriceRow {
        objectName: "exclVatRow"
        label: LabelTranslation.translate("excl_vat")
        amount: rows.priceExclVat
        numberLanguage: rows.numberLanguage
        currencyCode: rows.currencyCode
        size: 16
        weight: Font.Light
        textColor: rows.colors.textPrimary
        mutedColor: rows.colors.textMuted
    }
    PriceRow {
        objectName: "inclVatRow"
        label: TankConfiguratorSummaryDisplay.vatLabel(LabelTranslation.translate("incl_vat"), AppSettings.kdvRate)
        amount: rows.priceInclVat
        numberLanguage: rows.numberLanguage
        currencyCode: rows.currencyCode
        size: 19
        weight: Font.Normal
        textColor: rows.colors.textPrimary
        mutedColor: rows.colors.textSecondary
    }
}
