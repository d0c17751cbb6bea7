import QtQuick
import QtTest
import Quorvalin

Item {
    // A screen binds to the shared configurator state and follows every change of it.
    Text {
        id: price
        text: TankConfigController.finalPriceTl.toString()
    }

    TestCase {
        name: "TankConfigController"

        function test_screensFollowTheSharedState() {
            const volumeBefore = TankConfigController.volumeM3
            const priceBefore = price.text
            compare(TankConfigController.layerThicknesses.length, TankConfigController.hFull)

            TankConfigController.discountPercent = 5
            TankConfigController.aFull = TankConfigController.aFull + 1
            verify(TankConfigController.volumeM3 > volumeBefore)
            verify(price.text !== priceBefore)
            compare(TankConfigController.discountPercent, 0)
            compare(TankConfigController.validationErrors.length, 0)
            compare(TankConfigController.usdRate, TankConfigController.displayUsdRate)
        }
    }
}
