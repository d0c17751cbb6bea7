import QtQuick
import QtTest
import Quorvalin
import QuorvalinTest

// The share tile over a recording share sheet: it shows the share title and icon, one share runs
// at a time, the picture is made with the page's prices and the configurator keeps its own.
Item {
    id: page
    width: 420
    height: 600

    Component {
        id: buttonComponent
        ConfiguratorSharePriceButton { width: 360 }
    }

    TestCase {
        id: testCase
        name: "ConfiguratorSharePriceButton"
        when: windowShown

        function init() {
            ShareTestDriver.reset()
            TankConfigController.discountPercent = 0
        }

        // Laid out: the tile's row gives it its height only once polished.
        function settled(item) {
            tryVerify(function () { return item.height >= 60 && !isPolishScheduled(item) }, 2000)
        }

        function test_theTileSaysShareWithTheShareIcon() {
            const button = createTemporaryObject(buttonComponent, page, { isDark: true })
            compare(findChild(button, "shortcutTitle").text, LabelTranslation.translate("price_share_button"))
            compare(findChild(button, "shortcutIcon").glyph, AppIcons.share)
            compare(findChild(button, "configuratorSharePriceTile").isDark, true)
            verify(!button.busy)
        }

        function test_twoQuickTapsShareOnceWithThePagesPricesThenTheConfiguratorsAgain() {
            let asked = 0
            let discountWhileBusy = -1
            const button = createTemporaryObject(buttonComponent, page, {
                overlayProvider: function () { asked += 1; return { discountPercent: 9 } }
            })
            const tile = findChild(button, "configuratorSharePriceTile")
            settled(button)
            mouseClick(tile)
            mouseClick(tile)
            verify(button.busy)
            compare(findChild(button, "shortcutSpinner").visible, true)
            tryVerify(function () {
                if (TankConfigController.discountPercent === 9)
                    discountWhileBusy = 9
                return !button.busy
            }, 20000)
            compare(asked, 1)
            compare(discountWhileBusy, 9)
            compare(TankConfigController.discountPercent, 0)
            const paths = ShareTestDriver.sharedPaths()
            compare(paths.length, 1)
            verify(/quorvalin_configurator_preview_\d+\.jpg$/.test(paths[0]), paths[0])
            compare(findChild(button, "shortcutIcon").visible, true)
        }
    }
}
