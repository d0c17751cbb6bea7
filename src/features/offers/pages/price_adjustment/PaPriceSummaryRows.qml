import QtQuick
import Quorvalin

// The price excluding and including VAT, label left and amount right on one line. Below the
// cost both amounts turn warning-coloured.
Column {
    id: rows

    property bool isDark: false
    property string numberLanguage: "en"
    property string currency: "TL"
    property real priceExclVat: 0
    property real priceInclVat: 0
    property real vatRate: 0
    property bool isBelowCost: false
    property real gap: 4

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property color amountColor: isBelowCost ? colors.danger : colors.textPrimary

    spacing: gap

    Item {
        width: rows.width
        height: Math.max(exclLabel.implicitHeight, exclAmount.implicitHeight)
        Text {
            id: exclLabel
            anchors.verticalCenter: parent.verticalCenter
            text: LabelTranslation.translate("excl_vat")
            font.pixelSize: 13
            color: rows.colors.textSecondary
        }
        Text {
            id: exclAmount
            objectName: "priceExclVatText"
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            width: Math.min(implicitWidth, parent.width - exclLabel.implicitWidth - 12)
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideRight
            text: LocaleNumberHelper.format(rows.numberLanguage, rows.priceExclVat, 2) + " " + rows.currency
            font.pixelSize: 16
            font.weight: Font.Light
            color: rows.amountColor
        }
    }
    Item {
        width: rows.width
        height: Math.max(inclLabel.implicitHeight, inclAmount.implicitHeight)
        Text {
            id: inclLabel
            anchors.verticalCenter: parent.verticalCenter
            text: TankConfiguratorSummaryDisplay.vatLabel(LabelTranslation.translate("incl_vat"), rows.vatRate)
            font.pixelSize: 13
            color: rows.colors.textSecondary
        }
        Text {
            id: inclAmount
            objectName: "priceInclVatText"
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            width: Math.min(implicitWidth, parent.width - inclLabel.implicitWidth - 12)
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideRight
            text: LocaleNumberHelper.format(rows.numberLanguage, rows.priceInclVat, 2) + " " + rows.currency
            font.pixelSize: 19
            color: rows.amountColor
        }
    }
}
