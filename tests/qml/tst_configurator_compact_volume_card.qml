import QtQuick
import QtTest
import Quorvalin

Item {
    id: root
    width: 600
    height: 900

    Component {
        id: cardComponent
        CompactVolumeCard { width: 420 }
    }
    Component {
        id: panelComponent
        TankConfiguratorVisualizerPanel { width: 420 }
    }
    Component {
        id: scopedCardComponent
        ConfiguratorShareThemeScope {
            property alias card: scoped
            width: 420
            CompactVolumeCard { id: scoped; width: 420 }
        }
    }

    TestCase {
        name: "CompactVolumeCard"
        when: windowShown

        function init() {
            AppSettings.locale = Qt.locale("en")
            AppSettings.displayCurrency = "TL"
            TankConfigController.aFull = 3
            TankConfigController.bFull = 2
            TankConfigController.hFull = 2
            TankConfigController.hHalf = false
            TankConfigController.isOfficial = false
        }

        function cleanup() {
            AppSettings.themeMode = AppSettings.System
        }

        function test_volumeDimensionsAndPrices() {
            const card = createTemporaryObject(cardComponent, root)
            compare(findChild(card, "volumeText").text,
                    TankConfiguratorSummaryDisplay.volumeText(AppSettings.numberLangCode, TankConfigController.volumeM3) + " m³")
            verify(findChild(card, "litresText").text.endsWith(" Liters)"))
            verify(findChild(card, "dimensionsValue").text.endsWith(" m"))
            verify(findChild(card, "compactCurrencySelector").visible)
            verify(findChild(card, "tankConfiguratorPriceSummaryRows").visible)
            verify(!findChild(card, "compactVolumeWarningBanner").visible)
            verify(!findChild(card, "compactVolumeOfficialBadge").parent.visible)
            TankConfigController.isOfficial = true
            verify(findChild(card, "compactVolumeOfficialBadge").parent.visible)
        }

        function test_aBlockedTankShowsNoSelectorAndNoPrices() {
            const card = createTemporaryObject(cardComponent, root)
            TankConfigController.aFull = 1
            TankConfigController.bFull = 3
            TankConfigController.hFull = 4
            verify(!findChild(card, "compactCurrencySelector").visible)
            verify(!findChild(card, "tankConfiguratorPriceSummaryRows").visible)
            const banner = findChild(card, "compactVolumeWarningBanner")
            verify(banner.visible)
            verify(findChild(banner, "warningBannerText").text.endsWith("Cannot calculate price."))
        }

        function test_visualizerPanelHoldsThe260HighView() {
            TankConfigController.aHalf = true
            const panel = createTemporaryObject(panelComponent, root)
            const view = findChild(panel, "tankConfiguratorIsometricView")
            compare(view.height, 260)
            compare(view.lengthModules, 3.5)
            compare(view.marginPercent, 0.05)
            // The frame grows with the view: nothing of it hangs below the panel.
            tryVerify(() => panel.height >= 260 + 8)
            verify(view.mapToItem(panel, 0, view.height).y <= panel.height)
            TankConfigController.aHalf = false
        }

        function test_insideTheShareImageTheCardStaysLight() {
            AppSettings.themeMode = AppSettings.Dark
            const loose = createTemporaryObject(cardComponent, root)
            const scope = createTemporaryObject(scopedCardComponent, root)
            compare(loose.isDark, true)
            compare(scope.card.isDark, false)
        }
    }
}
