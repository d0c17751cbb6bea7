import QtQuick
import Quorvalin

// One order of the list. Left, 82 wide: the work-order tile (numbered orders), the volume, the
// material and the official mark. Right: the revision request, the customer (three lines at
// most), the offer number, the creator, the unassigned work-order line and the chips.
MosaroListTile {
    id: card

    property string orderId
    property string customerTitle
    property string sourceOfferNumber
    // Empty: no work-order tile.
    property string workOrderNumber
    property string revisionLine
    // Empty: the order has a number (its tile shows it).
    property string workOrderLine
    property string volumeText
    property string materialLabel
    property bool isStainless: false
    property bool isOfficial: false
    property bool pendingRevision: false
    property bool showsCreator: false
    property string creatorName
    property bool revised: false
    property string statusLabel
    property int statusVariant: MosaroOrderStatusVariant.Accepted
    property string priorityLabel
    property bool isUrgent: false
    property string assemblyLabel

    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    objectName: "orderCard_" + orderId

    Item {
        width: parent ? parent.width : 0
        implicitHeight: Math.max(leftColumn.implicitHeight, rightColumn.implicitHeight)
        height: implicitHeight

        Column {
            id: leftColumn
            width: 82

            OrdersMosaroWorkOrderTile {
                objectName: "workOrderTile"
                visible: card.workOrderNumber !== ""
                width: 58
                isDark: card.isDark
                number: card.workOrderNumber
                revisionLine: card.revisionLine
                color: "#0858E6"
            }
            Item { width: 1; height: card.workOrderNumber !== "" ? 4 : 0 }
            OrdersMosaroVolumeBadge {
                isDark: card.isDark
                volumeText: card.volumeText
            }
            Item { width: 1; height: 6 }
            MosaroAttributeChip {
                objectName: "materialChip"
                width: Math.min(implicitWidth, leftColumn.width)
                isDark: card.isDark
                onSelectedRow: card.selected
                label: card.materialLabel
                variant: card.isStainless ? MosaroAttributeChipVariant.Blue : MosaroAttributeChipVariant.Grey
            }
            Item { width: 1; height: card.isOfficial ? 6 : 0 }
            MosaroAttributeChip {
                objectName: "officialChip"
                visible: card.isOfficial
                isDark: card.isDark
                onSelectedRow: card.selected
                label: LabelTranslation.translate("status_official")
                variant: MosaroAttributeChipVariant.Red
            }
        }

        Column {
            id: rightColumn
            x: leftColumn.width + 12
            width: Math.max(0, parent.width - x)

            MosaroAttributeChip {
                objectName: "revisionRequestChip"
                visible: card.pendingRevision
                isDark: card.isDark
                onSelectedRow: card.selected
                label: LabelTranslation.translate("order_revision_request_title")
                variant: MosaroAttributeChipVariant.Red
            }
            Item { width: 1; height: card.pendingRevision ? 6 : 0 }
            Text {
                objectName: "customerTitle"
                width: parent.width
                text: card.customerTitle
                color: card.tokens.textPrimary
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 15
                font.weight: Font.Medium
                font.capitalization: Font.MixedCase
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
            }
            Item { width: 1; height: 2 }
            Text {
                objectName: "sourceOfferNumber"
                width: parent.width
                text: "#" + card.sourceOfferNumber
                color: card.tokens.textMuted
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 12
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                objectName: "creatorName"
                visible: card.showsCreator
                width: parent.width
                topPadding: 4
                text: card.creatorName !== "" ? card.creatorName : "-"
                color: card.tokens.textSecondary
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 12
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                objectName: "workOrderLine"
                visible: card.workOrderLine !== ""
                width: parent.width
                topPadding: 4
                text: card.workOrderLine
                color: card.tokens.textSecondary
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 12
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Item { width: 1; height: 4 }
            OrdersMosaroListCardChips {
                width: parent.width
                isDark: card.isDark
                selected: card.selected
                revised: card.revised
                statusLabel: card.statusLabel
                statusVariant: card.statusVariant
                priorityLabel: card.priorityLabel
                isUrgent: card.isUrgent
                assemblyLabel: card.assemblyLabel
            }
        }
    }
}
