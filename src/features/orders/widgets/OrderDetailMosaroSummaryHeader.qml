import QtQuick
import Quorvalin

// The head of the order's summary card: on the left the work-order tile, the volume, the
// material and the official chip; on the right the customer, address, offer number, the status
// and priority chips and, without a work-order number, the unassigned work-order line.
Row {
    id: header

    property bool isDark: false
    property var summary: ({})
    readonly property var colors: MosaroColorTokens.resolve(isDark)

    objectName: "orderDetailSummaryHeader"
    spacing: 12

    Column {
        width: 82
        spacing: 6

        OrdersMosaroWorkOrderTile {
            objectName: "orderDetailWorkOrderTile"
            visible: header.summary.hasWorkOrder === true
            width: 58
            isDark: header.isDark
            number: header.summary.workOrderNumber || ""
            revisionLine: header.summary.workOrderRevisionLine || ""
            color: "#0858E6"
        }
        OrdersMosaroVolumeBadge {
            objectName: "orderDetailVolumeBadge"
            isDark: header.isDark
            volumeText: header.summary.volumeText || ""
        }
        MosaroAttributeChip {
            objectName: "orderDetailMaterialChip"
            isDark: header.isDark
            label: header.summary.materialLabel || ""
            variant: header.summary.isStainless ? MosaroAttributeChipVariant.Blue : MosaroAttributeChipVariant.Grey
        }
        MosaroAttributeChip {
            objectName: "orderDetailOfficialChip"
            visible: header.summary.isOfficial === true
            isDark: header.isDark
            label: LabelTranslation.translate("status_official")
            variant: MosaroAttributeChipVariant.Red
        }
    }

    Column {
        width: header.width - 82 - header.spacing
        spacing: 2

        Text {
            objectName: "orderDetailCustomerTitle"
            width: parent.width
            text: header.summary.customerTitle || ""
            color: header.colors.textPrimary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 15
            font.weight: Font.Medium
            font.capitalization: Font.MixedCase
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
        Text {
            objectName: "orderDetailCity"
            visible: text.length > 0
            width: parent.width
            text: header.summary.city || ""
            color: header.colors.textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 12
            font.capitalization: Font.MixedCase
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            text: "#" + (header.summary.offerNumber || "")
            color: header.colors.textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 12
            elide: Text.ElideRight
        }
        Item { width: 1; height: 4 }
        Flow {
            objectName: "orderDetailChips"
            width: parent.width
            spacing: 6
            MosaroOrderStatusChip {
                objectName: "orderDetailStatusChip"
                isDark: header.isDark
                label: header.summary.statusLabel || ""
                variant: header.summary.statusVariant || 0
            }
            MosaroAttributeChip {
                objectName: "orderDetailPriorityChip"
                visible: header.summary.showsPriority === true
                isDark: header.isDark
                label: header.summary.priorityLabel || ""
                variant: header.summary.isUrgent ? MosaroAttributeChipVariant.Red : MosaroAttributeChipVariant.Amber
            }
        }
        Text {
            objectName: "orderDetailUnassignedWorkOrder"
            visible: header.summary.hasWorkOrder !== true
            width: parent.width
            topPadding: 4
            text: header.summary.workOrderListLabel || ""
            color: header.colors.textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 12
            elide: Text.ElideRight
        }
    }
}
