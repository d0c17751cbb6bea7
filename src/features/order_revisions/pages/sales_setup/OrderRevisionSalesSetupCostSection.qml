import QtQuick
import Quorvalin

// Who bears the operational cost of the whole group, the amount (shipping and labour, VAT
// included) and where it will show.
Column {
    id: root

    property bool isDark: false
    property OrderRevisionSalesSetupPageState pageState
    readonly property var decoration: AppUiColorConstants.cardDecoration(isDark, false)

    function bearerLabel(value) {
        return LabelTranslation.translate("order_revision_cost_bearer_" + value)
    }

    spacing: 12

    OfferDetailSectionTitle {
        width: root.width
        isDark: root.isDark
        titleKey: "order_revision_section_operational_cost"
        bottomPadding: 0
    }
    AppEnumPickerField {
        objectName: "orderRevisionCostBearerField"
        width: root.width
        isDark: root.isDark
        label: LabelTranslation.translate("order_revision_cost_bearer_label")
        options: root.pageState ? root.pageState.costBearerValues : []
        value: root.pageState ? root.pageState.costBearer : ""
        labelOf: value => root.bearerLabel(value)
        changeAction: chosen => { if (root.pageState) root.pageState.costBearer = chosen }
    }
    Rectangle {
        objectName: "orderRevisionCostPreview"
        width: root.width
        height: previewRow.implicitHeight + 32
        radius: 18
        color: root.decoration.color

        Row {
            id: previewRow
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12

            Column {
                id: previewTexts
                width: previewRow.width - amount.width - previewRow.spacing
                spacing: 2

                Text {
                    width: parent.width
                    text: LabelTranslation.translate("order_revision_operational_cost_preview_title")
                    wrapMode: Text.Wrap
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 15
                    font.weight: Font.Medium
                    font.capitalization: Font.MixedCase
                    color: AppUiColorConstants.textPrimary(root.isDark)
                }
                Text {
                    width: parent.width
                    text: LabelTranslation.translate("order_revision_operational_cost_preview_subtitle")
                    wrapMode: Text.Wrap
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 13
                    font.capitalization: Font.MixedCase
                    color: AppUiColorConstants.textMuted(root.isDark)
                }
            }
            Text {
                id: amount
                objectName: "orderRevisionCostAmount"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.ceil(implicitWidth)
                text: root.pageState ? LocaleNumberHelper.format(AppSettings.numberLangCode, root.pageState.operationalCostInclVat, 2) + " " + root.pageState.currency : ""
                horizontalAlignment: Text.AlignRight
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: AppUiColorConstants.textPrimary(root.isDark)
            }
        }
    }
    Text {
        objectName: "orderRevisionCostHint"
        x: 8
        width: root.width - 16
        text: root.pageState ? LabelTranslation.translate(root.pageState.costHintKey) : ""
        wrapMode: Text.Wrap
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 13
        font.capitalization: Font.MixedCase
        color: AppUiColorConstants.textMuted(root.isDark)
    }
}
