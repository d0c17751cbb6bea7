import QtQuick
import QtTest
import Quorvalin
import "../preview/widget_gallery"

// The price page's screens over a stand-in page state: the layout for the page's width, the
// share button by layout and user, the payment card, the manual price badge, the chips, the
// confirm button during a save and the pinned header of the narrow layout.
Item {
    id: root
    width: 1280
    height: 800

    Component {
        id: standInComponent
        PriceAdjustmentStandIn {}
    }
    Component {
        id: viewComponent
        PriceAdjustmentPageView {}
    }

    Item {
        id: host
        width: 1280
        height: 800
    }

    TestCase {
        id: test
        name: "PriceAdjustmentPage"
        when: windowShown

        property var standIn: null
        property var view: null

        function open(width, state) {
            standIn = createTemporaryObject(standInComponent, test, state || {})
            view = createTemporaryObject(viewComponent, host, { width: width, height: host.height, controller: standIn,
                                                                backAction: () => {} })
            verify(view)
            settled()
            return view
        }
        function polishPending(item) {
            if (isPolishScheduled(item))
                return true
            for (let i = 0; i < item.children.length; ++i)
                if (polishPending(item.children[i]))
                    return true
            return false
        }
        function settled() {
            tryVerify(() => view.layoutItem !== null && findChild(view, "price_adjustment_confirm_button") !== null, 3000)
            tryVerify(() => findChild(view, "price_adjustment_confirm_button").height > 0 && !polishPending(view), 3000)
        }
        function shown(item) {
            return item !== null && item.visible
        }

        function test_width_640_is_narrow_and_641_two_columns() {
            open(640)
            compare(view.layoutItem.objectName, "paNarrowLayout")
            verify(findChild(view, "paPriceStickyHeader"))
            open(641)
            compare(view.layoutItem.objectName, "paWideLayout")
            verify(!findChild(view, "paPriceStickyHeader"))
            verify(findChild(view, "paTwoColumnRow"))
        }

        function test_element_keys() {
            open(1280)
            for (const key of ["price_adjustment_confirm_button", "discount_amount_field", "additional_amount_field",
                               "manual_price_field", "discount_value_text", "margin_value_text"])
                verify(findChild(view, key), key)
            compare(findChild(view, "discount_value_text").text, "0%")
        }

        function test_share_button_by_layout_and_user_data() {
            return [
                { tag: "manager narrow", width: 390, canShare: true, shown: true },
                { tag: "manager wide", width: 1280, canShare: true, shown: false },
                { tag: "staff narrow", width: 390, canShare: false, shown: false },
                { tag: "staff wide", width: 1280, canShare: false, shown: false }
            ]
        }
        function test_share_button_by_layout_and_user(data) {
            open(data.width, { canSharePrice: data.canShare, isManager: data.canShare })
            compare(shown(findChild(view, "paSharePriceButton")), data.shown)
            verify(shown(findChild(view, "price_adjustment_confirm_button")))
        }

        function test_payment_card_only_with_payment_types() {
            open(1280)
            verify(!findChild(view, "paPaymentTypeCard").visible)
            standIn.paymentTypeOptions = [{ label: "Cash", text: "Cash (-2%)", adjustmentPercent: -2, selected: true }]
            standIn.paymentType = "Cash"
            standIn.paymentTypeBadgeText = "Payment Type Discount: 2%"
            tryVerify(() => findChild(view, "paPaymentTypeCard").visible)
            compare(findChild(view, "paymentTypeLabel").text, "Cash")
            verify(findChild(view, "paymentTypeBadge").visible)
        }

        function test_active_badge_follows_the_manual_price_and_its_clear_button() {
            open(1280)
            verify(!findChild(view, "manualPriceActiveBadge"))
            standIn.manualPriceText = "130,000"
            standIn.manualPriceEntry = 130000
            standIn.manualPriceInclVat = 130000
            tryVerify(() => findChild(view, "manualPriceActiveBadge") !== null)
            const field = findChild(view, "manual_price_field")
            compare(field.text, "130,000")
            const clear = findChild(field, "paClearButton")
            tryVerify(() => clear.visible && !polishPending(view))
            // The manual price card is the last one: bring it into the window.
            const flick = view.layoutItem.flickable
            flick.contentY = Math.min(flick.contentHeight - flick.height, clear.mapToItem(flick.contentItem, 0, 0).y - 200)
            tryVerify(() => clear.mapToItem(root, 0, 0).y + clear.height < root.height)
            mouseClick(clear)
            compare(standIn.calls[standIn.calls.length - 1].name, "clearManualPrice")
            tryVerify(() => findChild(view, "manualPriceActiveBadge") === null)
            compare(field.text, "")
            verify(!clear.visible)
        }

        function test_discount_chips_beyond_the_limit_are_disabled() {
            open(1280, { discountPercent: 15, maxPercent: 20 })
            const ten = findChild(view, "discountPreset10")
            const five = findChild(view, "discountPreset5")
            const reset = findChild(view, "discountReset")
            verify(!ten.active)
            verify(five.active)
            verify(reset.active)
            verify(Qt.colorEqual(findChild(reset, "chipLabel").color, MosaroColorTokens.resolve(false).warningText))
            mouseClick(ten)
            compare(standIn.calls.length, 0)
            mouseClick(five)
            compare(standIn.calls[0].name, "applyDiscountPreset")
            compare(standIn.calls[0].value, 5)
            tryCompare(findChild(view, "discount_value_text"), "text", "20%")
            // At the limit the plus step and every preset are gone; reset stays.
            tryVerify(() => !five.active && !findChild(view, "discountPreset3").active && reset.active)
        }

        function test_confirm_shows_a_spinner_and_is_disabled_while_saving() {
            open(1280, { mode: 1 })
            const button = findChild(view, "price_adjustment_confirm_button")
            verify(button.enabled)
            compare(button.text, "Save Pricing")
            standIn.isSavingEditedOffer = true
            verify(button.loading)
            verify(!button.enabled)
            mouseClick(button)
            compare(standIn.calls.length, 0)
            standIn.isSavingEditedOffer = false
            verify(!button.loading)
            mouseClick(button)
            compare(standIn.calls[0].name, "confirm")
        }

        function test_confirm_label_by_mode_and_validity() {
            open(1280)
            const button = findChild(view, "price_adjustment_confirm_button")
            compare(button.text, "Create Offer")
            standIn.mode = 2
            compare(button.text, "Save revision offer")
            standIn.isManualPriceValid = false
            verify(!button.enabled)
        }

        function test_below_cost_banner_sits_under_the_price_card_in_two_columns() {
            open(1280, { isBelowCost: true })
            const banner = findChild(view, "paBelowCostBanner")
            verify(shown(banner))
            verify(findChild(view, "paPriceCardWarningRow").visible)
            const summary = findChild(view, "paSummaryPanel")
            verify(banner.parent === summary)
        }

        function test_pinned_header_hands_the_price_card_over_to_the_bar() {
            open(390)
            const layout = view.layoutItem
            const header = findChild(view, "paPriceStickyHeader")
            const full = findChild(view, "paFullPriceLayer")
            const bar = findChild(view, "paCompactPriceBar")
            // At rest: the full card only.
            compare(layout.progress, 0)
            verify(full.visible && full.enabled)
            verify(!bar.visible)
            const collapse = Math.max(layout.priceCardMeasuredHeight + 8, layout.compactBarHeight + 16) - (layout.compactBarHeight + 16)
            verify(collapse > 50)
            // Half way: both partly shown and both take taps.
            layout.flickable.contentY = collapse / 2
            tryVerify(() => Math.abs(layout.progress - 0.5) < 1e-6)
            verify(full.visible && full.enabled && full.opacity < 1)
            verify(bar.visible && bar.enabled && bar.opacity > 0)
            // Collapsed: the bar only.
            layout.flickable.contentY = collapse
            tryVerify(() => layout.progress === 1)
            verify(!full.visible)
            verify(bar.visible && bar.opacity === 1)
            compare(header.height, layout.minExtent)
        }
    }
}
