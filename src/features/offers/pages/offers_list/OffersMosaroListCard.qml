import QtQuick
import Quorvalin

// One offer of the list: the volume, material and official marks at the left (82 wide); at the
// right the pending discount request, the customer (three lines at most), the offer number, the
// order mark with the prepared-by name, and the chips beside the price in its currency.
MosaroListTile {
    id: card

    property string offerId
    property string customerTitle
    property string offerNumber
    property string currency
    property string priceText
    property string volumeText
    property bool isStainless: false
    property string materialLabel
    property bool isOfficial: false
    property bool isVatFree: false
    property bool showsPreparedBy: false
    property string preparedByName
    property bool hasActiveOrder: false
    // A DiscountRequestListBadgeStatus, or -1.
    property int badge: -1
    property string discountChip
    property string marginChip

    readonly property var tokens: MosaroColorTokens.resolve(isDark)
    // DiscountRequestListBadgeStatus: pending 0, accepted 1, rejected 2.
    readonly property bool pendingRequest: badge === 0

    objectName: "offerCard_" + offerId

    Item {
        width: parent ? parent.width : 0
        implicitHeight: Math.max(leftColumn.implicitHeight, rightColumn.implicitHeight)
        height: implicitHeight

        Column {
            id: leftColumn
            width: 82
            spacing: 6

            OfferMosaroVolumeBadge {
                isDark: card.isDark
                formattedVolume: card.volumeText
            }
            MosaroAttributeChip {
                objectName: "materialChip"
                isDark: card.isDark
                onSelectedRow: card.selected
                label: card.materialLabel
                variant: card.isStainless ? MosaroAttributeChipVariant.Blue : MosaroAttributeChipVariant.Grey
            }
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
            spacing: 4

            MosaroAttributeChip {
                objectName: "pendingRequestChip"
                visible: card.pendingRequest
                isDark: card.isDark
                onSelectedRow: card.selected
                label: LabelTranslation.translate("discount_request_pending_badge")
                variant: MosaroAttributeChipVariant.Red
            }
            Text {
                objectName: "customerTitle"
                width: parent.width
                text: card.customerTitle
                color: card.tokens.textPrimary
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 15
                font.weight: Font.DemiBold
                font.capitalization: Font.MixedCase
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
            }
            Text {
                objectName: "offerNumber"
                width: parent.width
                text: "#" + card.offerNumber
                color: card.tokens.textMuted
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 12
                elide: Text.ElideRight
            }
            Row {
                visible: card.hasActiveOrder || card.showsPreparedBy
                width: parent.width
                spacing: 6

                MosaroAttributeChip {
                    id: orderChip
                    objectName: "orderChip"
                    visible: card.hasActiveOrder
                    isDark: card.isDark
                    onSelectedRow: card.selected
                    label: LabelTranslation.translate("badge_orders")
                    variant: MosaroAttributeChipVariant.Amber
                }
                Text {
                    objectName: "preparedBy"
                    visible: card.showsPreparedBy
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(0, parent.width - (orderChip.visible ? orderChip.width + 6 : 0))
                    text: card.preparedByName
                    color: card.tokens.textSecondary
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 12
                    elide: Text.ElideRight
                }
            }
            Item {
                width: parent.width
                height: Math.max(chips.height, price.height)

                OffersMosaroListCardChips {
                    id: chips
                    width: Math.max(0, parent.width - price.width - 8)
                    isDark: card.isDark
                    selected: card.selected
                    badge: card.badge
                    discountChip: card.discountChip
                    marginChip: card.marginChip
                    isVatFree: card.isVatFree
                }
                Column {
                    id: price
                    anchors.right: parent.right

                    Text {
                        objectName: "price"
                        anchors.right: parent.right
                        text: card.priceText
                        color: card.tokens.textPrimary
                        font.family: AppUiTypographyConstants.platformFontFamily
                        font.pixelSize: 15
                        font.weight: Font.Bold
                    }
                    Text {
                        objectName: "currency"
                        anchors.right: parent.right
                        text: card.currency
                        color: card.tokens.textMuted
                        font.family: AppUiTypographyConstants.platformFontFamily
                        font.pixelSize: 11
                    }
                }
            }
        }
    }
}
