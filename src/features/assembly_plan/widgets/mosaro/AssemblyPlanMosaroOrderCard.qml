import QtQuick
import Quorvalin

// An order on a day of the plan. Left, 74 wide and clipped: the work-order tile (numbered orders),
// the volume and the material. Right: the customer (two lines at most), the city with the
// unassigned work-order line, and the chips: the module counts, on hold, delivered. A delivered
// order has a success border. `entry` is the page state's order card data.
MosaroListTile {
    id: card

    property var entry: ({})
    readonly property var tokens: MosaroColorTokens.resolve(isDark)
    readonly property bool delivered: card.entry.delivered === true
    readonly property string workOrderNumber: card.entry.workOrderNumber || ""

    objectName: "assemblyOrderCard_" + (card.entry.id || "")
    borderColor: delivered ? tokens.success : "transparent"
    borderWidth: 2.5

    Item {
        width: parent ? parent.width : 0
        implicitHeight: Math.max(leftColumn.implicitHeight, rightColumn.implicitHeight)
        height: implicitHeight

        Column {
            id: leftColumn
            width: 74
            clip: true
            spacing: 0

            OrdersMosaroWorkOrderTile {
                objectName: "workOrderTile"
                visible: card.workOrderNumber !== ""
                width: 58
                isDark: card.isDark
                number: card.workOrderNumber
                revisionLine: card.entry.revisionLine || ""
            }
            Item { width: 1; height: card.workOrderNumber !== "" ? 4 : 0 }
            OrdersMosaroVolumeBadge {
                objectName: "volumeBadge"
                isDark: card.isDark
                volumeText: card.entry.volumeText || ""
            }
            Item { width: 1; height: 6 }
            MosaroAttributeChip {
                objectName: "materialChip"
                width: Math.min(implicitWidth, leftColumn.width)
                isDark: card.isDark
                label: card.entry.materialLabel || ""
                variant: card.entry.isStainless === true ? MosaroAttributeChipVariant.Blue : MosaroAttributeChipVariant.Grey
            }
        }

        Column {
            id: rightColumn
            x: leftColumn.width + 12
            width: Math.max(0, parent.width - x)
            spacing: 4

            Text {
                objectName: "customerTitle"
                width: parent.width
                text: card.entry.customerTitle || ""
                color: card.tokens.textPrimary
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 15
                font.weight: Font.Bold
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                objectName: "detailLine"
                visible: text !== ""
                width: parent.width
                text: card.entry.detailLine || ""
                color: card.tokens.textSecondary
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 12
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Flow {
                objectName: "chips"
                width: parent.width
                spacing: 6
                topPadding: 2

                MosaroAttributeChip {
                    objectName: "moduleChip"
                    visible: label !== ""
                    isDark: card.isDark
                    label: card.entry.moduleText || ""
                    variant: MosaroAttributeChipVariant.Grey
                }
                MosaroOrderStatusChip {
                    objectName: "onHoldChip"
                    visible: label !== ""
                    width: Math.min(implicitWidth, rightColumn.width)
                    isDark: card.isDark
                    label: card.entry.onHoldLabel || ""
                    variant: MosaroOrderStatusVariant.OnHold
                }
                MosaroAttributeChip {
                    objectName: "deliveredChip"
                    visible: card.delivered
                    isDark: card.isDark
                    label: LabelTranslation.translate("assembly_plan_delivered_badge")
                    variant: MosaroAttributeChipVariant.Green
                }
            }
        }
    }
}
