import QtQuick
import QtTest
import Quorvalin

// The price page's state as QML makes and reads it: it opens itself when its component
// completes, typed texts run their rules, and its lists and enums reach QML.
Item {
    id: root
    width: 400
    height: 400

    Component {
        id: stateComponent
        PriceAdjustmentController {}
    }

    TestCase {
        name: "PriceAdjustmentController"
        when: windowShown

        function test_opensInCreateModeAndRunsTheFieldRules() {
            const state = createTemporaryObject(stateComponent, root)
            verify(state !== null)
            compare(state.mode, PriceAdjustmentController.Create)
            compare(state.discountAmountText, "")
            verify(state.isAllValid)
            verify(state.previewFinalPriceTl > 0)
            verify(state.paymentTypeOptions.length >= 0)

            state.applyDiscountPreset(3)
            compare(state.discountPercent, 3)
            state.additionalAmountText = "12"
            compare(state.additionalAmountInclVat, 12)
            compare(state.discountPercent, 0)

            state.additionalAmountText = "abc"
            verify(!state.isAmountValid)
            verify(!state.isAllValid)
            state.clearAdditionalAmount()
            compare(state.additionalAmountText, "")
            verify(state.isAllValid)

            const overlay = state.sharePricingOverlay()
            compare(overlay.additionalAmountInclVat, 0)
        }
    }
}
