import QtQuick
import Quorvalin

// The configurator's own cards: template and bill-of-materials rows (enabled and disabled), the
// volume line, the price figures, the warning banner with and without the price error, the price
// rows of the card stack, the volume header with the official badge, the pricing card and the
// revision actions; the isometric view panel and the volume & pricing card of the card stack.
Item {
    id: gallery

    property bool dark: false
    readonly property var colors: MosaroColorTokens.resolve(dark)

    implicitHeight: column.implicitHeight + 48

    component Caption: Text {
        width: parent ? parent.width : 0
        color: gallery.colors.textMuted
        font.pixelSize: 12
        elide: Text.ElideRight
    }

    Column {
        id: column
        x: 24
        y: 24
        width: Math.min(gallery.width - 48, 520)
        spacing: 10

        Caption { text: "Template entry, bill-of-materials row enabled and disabled" }
        MosaroConfiguratorTemplateCard { width: parent.width; isDark: gallery.dark; tapAction: () => {} }
        MosaroConfiguratorCostNavRow { width: parent.width; isDark: gallery.dark; tapAction: () => {} }
        MosaroConfiguratorCostNavRow { width: parent.width; isDark: gallery.dark; tapAction: () => {}; actionEnabled: false }

        Caption { text: "Volume line" }
        MosaroConfiguratorStatsRow { width: parent.width; isDark: gallery.dark }

        Caption { text: "Price figures (de, EUR)" }
        MosaroCard {
            width: parent.width
            isDark: gallery.dark
            MosaroConfiguratorPriceFigures {
                isDark: gallery.dark
                numberLanguage: "de"
                currencyCode: "EUR"
                priceExclVat: 12345.6
                priceInclVat: 14814.72
            }
        }

        Caption { text: "Warning banner: anchoring warning; blocked with the price error" }
        CompactVolumeWarningBanner {
            width: parent.width
            isDark: gallery.dark
            messages: [LabelTranslation.translate("err_height_3_footprint"), LabelTranslation.translate("warn_height_area_must_be_anchored")]
            appendPriceCalculationError: false
        }
        CompactVolumeWarningBanner {
            width: parent.width
            isDark: gallery.dark
            messages: [LabelTranslation.translate("err_height_3_footprint")]
        }

        Caption { text: "Card stack: volume header (official), metadata, price rows (tr, TL)" }
        MosaroCard {
            width: parent.width
            isDark: gallery.dark
            Column {
                spacing: 12
                CompactVolumeHeader {
                    width: parent.width
                    isDark: gallery.dark
                    volumeText: "15,12"
                    litresText: "15.117"
                    isOfficial: true
                }
                CompactVolumeMetadataRow { width: parent.width; isDark: gallery.dark; numberLanguage: "tr" }
                TankConfiguratorPriceSummaryRows {
                    width: parent.width
                    isDark: gallery.dark
                    numberLanguage: "tr"
                    priceExclVat: 171646.91
                    priceInclVat: 205976.29
                    currencyCode: "TL"
                }
            }
        }

        Caption { text: "Card stack: isometric view and volume & pricing; inside the share scope always light" }
        TankConfiguratorVisualizerPanel { width: parent.width }
        CompactVolumeCard { width: parent.width }
        ConfiguratorShareThemeScope {
            width: parent.width
            height: sharedCard.implicitHeight
            CompactVolumeCard { id: sharedCard; width: parent.width }
        }

        Caption { text: "Pricing card; revision actions" }
        MosaroConfiguratorPricingCard { width: parent.width; isDark: gallery.dark; navigateToPriceAdjustmentAction: () => {} }
        MosaroConfiguratorRevisionActions { width: parent.width; isDark: gallery.dark; navigateToPriceAdjustmentAction: () => {} }
    }
}
