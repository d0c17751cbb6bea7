import QtQuick
import Quorvalin

// The offer at a glance: volume, material and status chips, customer lines and badges; the
// isometric view of the tank; the price block (only the quantity line when prices are hidden).
MosaroListTile {
    id: card

    property var summary: ({})
    property bool hasActiveLinkedOrder: false
    // -1 none, else DiscountRequestListBadgeStatus (0 pending, 1 accepted, 2 rejected).
    property int discountBadge: -1
    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property bool hasBadges: hasActiveLinkedOrder || discountBadge >= 0

    objectName: "offerDetailSummaryCard"
    leftPadding: 14
    topPadding: 14
    rightPadding: 14
    bottomPadding: 16

    Column {
        width: parent.width
        spacing: 14

        Row {
            id: header
            width: parent.width
            spacing: 12

            Column {
                width: 82
                spacing: 6
                OfferMosaroVolumeBadge {
                    objectName: "offerDetailVolumeBadge"
                    isDark: card.isDark
                    formattedVolume: card.summary.volumeText || ""
                }
                MosaroAttributeChip {
                    isDark: card.isDark
                    label: card.summary.materialLabel || ""
                    variant: card.summary.isStainless ? MosaroAttributeChipVariant.Blue : MosaroAttributeChipVariant.Grey
                }
                MosaroAttributeChip {
                    objectName: "offerDetailOfficialChip"
                    visible: card.summary.isOfficial === true
                    isDark: card.isDark
                    label: LabelTranslation.translate("status_official")
                    variant: MosaroAttributeChipVariant.Red
                }
            }

            Column {
                width: header.width - 82 - header.spacing
                spacing: 2

                Text {
                    objectName: "offerDetailCustomerTitle"
                    width: parent.width
                    text: card.summary.customerTitle || ""
                    color: card.colors.textPrimary
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 15
                    font.weight: Font.Medium
                    font.capitalization: Font.MixedCase
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "offerDetailCity"
                    visible: text.length > 0
                    width: parent.width
                    text: card.summary.city || ""
                    color: card.colors.textMuted
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 12
                    font.capitalization: Font.MixedCase
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width
                    text: "#" + (card.summary.offerNumber || "")
                    color: card.colors.textMuted
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 12
                    elide: Text.ElideRight
                }
                Item {
                    visible: card.hasBadges
                    width: 1
                    height: 4
                }
                Flow {
                    objectName: "offerDetailBadges"
                    visible: card.hasBadges
                    width: parent.width
                    spacing: 6
                    MosaroAttributeChip {
                        objectName: "offerDetailOrderBadge"
                        visible: card.hasActiveLinkedOrder
                        isDark: card.isDark
                        label: LabelTranslation.translate("badge_orders")
                        variant: MosaroAttributeChipVariant.Amber
                    }
                    MosaroAttributeChip {
                        objectName: "offerDetailDiscountBadge"
                        visible: card.discountBadge >= 0
                        isDark: card.isDark
                        label: LabelTranslation.translate(card.discountBadge === 1 ? "discount_request_accepted_badge"
                                                          : card.discountBadge === 2 ? "discount_request_rejected_badge"
                                                          : "discount_request_pending_badge")
                        variant: card.discountBadge === 1 ? MosaroAttributeChipVariant.Green : MosaroAttributeChipVariant.Red
                    }
                }
            }
        }

        Rectangle {
            width: parent.width
            height: 176
            radius: 18
            color: card.colors.surfaceMuted
            Tank3DVisualizer {
                objectName: "offerDetailIsometricView"
                anchors.fill: parent
                anchors.margins: 4
                widthModules: card.summary.widthModules || 0
                lengthModules: card.summary.lengthModules || 0
                heightModules: card.summary.heightModules || 0
                marginPercent: 0.05
            }
        }

        Item {
            id: priceBlock
            objectName: "offerDetailPriceBlock"
            readonly property bool showPrice: card.summary.showPrice === true
            width: parent.width
            height: Math.max(chips.height, amountColumn.height)
            visible: showPrice || (card.summary.quantityText || "").length > 0

            Column {
                id: chips
                visible: priceBlock.showPrice
                anchors.bottom: parent.bottom
                spacing: 6
                MosaroAttributeChip {
                    objectName: "offerDetailDiscountChip"
                    visible: (card.summary.discountChip || "").length > 0
                    isDark: card.isDark
                    label: card.summary.discountChip || ""
                    variant: MosaroAttributeChipVariant.Amber
                }
                MosaroAttributeChip {
                    objectName: "offerDetailMarginChip"
                    visible: (card.summary.marginChip || "").length > 0
                    isDark: card.isDark
                    label: card.summary.marginChip || ""
                    variant: MosaroAttributeChipVariant.Accent
                }
                MosaroAttributeChip {
                    objectName: "offerDetailRateChip"
                    visible: (card.summary.exchangeRateChip || "").length > 0
                    isDark: card.isDark
                    label: card.summary.exchangeRateChip || ""
                    variant: MosaroAttributeChipVariant.Neutral
                }
            }

            Column {
                id: amountColumn
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                spacing: 4
                Text {
                    objectName: "offerDetailQuantity"
                    anchors.right: parent.right
                    visible: text.length > 0
                    text: card.summary.quantityText || ""
                    color: card.colors.textMuted
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 12
                }
                Text {
                    anchors.right: parent.right
                    visible: priceBlock.showPrice
                    text: card.summary.priceLabel || ""
                    color: card.colors.textMuted
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 13
                    font.weight: Font.Bold
                    font.capitalization: Font.MixedCase
                }
                Row {
                    objectName: "offerDetailAmount"
                    anchors.right: parent.right
                    visible: priceBlock.showPrice
                    spacing: 0
                    Text {
                        id: amountText
                        text: card.summary.amountText || ""
                        color: card.colors.textPrimary
                        font.family: AppUiTypographyConstants.platformFontFamily
                        font.pixelSize: 26
                        font.weight: Font.ExtraBold
                        font.letterSpacing: -0.3
                    }
                    Text {
                        anchors.baseline: amountText.baseline
                        text: " " + (card.summary.currency || "")
                        color: card.colors.textPrimary
                        font.family: AppUiTypographyConstants.platformFontFamily
                        font.pixelSize: 15
                        font.weight: Font.Medium
                    }
                }
            }
        }
    }
}
