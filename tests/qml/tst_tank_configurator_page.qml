import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Quorvalin

Item {
    id: root
    width: 1600
    height: 1000

    TestCase {
        id: testCase
        name: "TankConfiguratorPage"
        when: windowShown

        Component {
            id: pageComponent
            TankConfiguratorPage {}
        }
        Component {
            id: phoneBodyComponent
            TankConfiguratorMosaroPhoneBody { width: 390; height: 800 }
        }
        Component {
            id: pricingCardComponent
            MosaroConfiguratorPricingCard { width: 400 }
        }
        Component {
            id: priceSectionComponent
            CompactVolumePriceSection { width: 400 }
        }
        Component {
            id: contextComponent
            RevisionRequestContext { orderId: "order-1"; sourceOfferId: "offer-1" }
        }

        function init() {
            AppSettings.locale = Qt.locale("en")
            AppSettings.displayCurrency = "TL"
            TankConfigController.aFull = 3
            TankConfigController.bFull = 2
            TankConfigController.hFull = 2
            TankConfigController.hHalf = false
            TankConfigController.tankConfiguratorRevisionSubmitting = false
        }

        function cleanup() {
            TankConfigController.tankConfiguratorRevisionSubmitting = false
            AppShellController.selectTab(2)
        }

        function settled(root) {
            tryVerify(() => {
                const pending = [root]
                while (pending.length > 0) {
                    const item = pending.pop()
                    if (item.isPolishScheduled)
                        return false
                    for (let i = 0; i < item.children.length; ++i)
                        pending.push(item.children[i])
                }
                return true
            })
        }

        function topOf(item, root) {
            return item.mapToItem(root, 0, 0).y
        }

        function blockTheTank() {
            // Four layers on a one-module side: the height/area rule blocks pricing for non-managers.
            TankConfigController.aFull = 1
            TankConfigController.bFull = 3
            TankConfigController.hFull = 4
        }

        function test_oneColumnStartsWithTheTemplatesAndEndsWithThePrice() {
            const body = createTemporaryObject(phoneBodyComponent, root, { showTemplates: true, canViewPricing: true })
            settled(body)
            const template = findChild(body, "mosaroConfiguratorTemplateCard")
            const pricing = findChild(body, "mosaroConfiguratorPricingCard")
            const preview = findChild(body, "mosaroConfiguratorPreviewCard")
            const revision = findChild(body, "mosaroConfiguratorRevisionActions")
            verify(template.visible && pricing.visible)
            verify(!revision.visible)
            compare(topOf(template, body.contentItem), 0)
            compare(preview.height, 206)
            tryVerify(() => topOf(preview, body.contentItem) === template.height + 8)
            const last = topOf(pricing, body.contentItem) + pricing.height
            verify(last > topOf(findChild(body, "configuratorComponentsCard"), body.contentItem))
            compare(body.contentHeight, body.topInset + last + body.bottomInset + 88)

            // The preview draws the configured tank: half modules count 0.5, margin 0.05.
            const view = findChild(preview, "mosaroPreviewVisualizer")
            TankConfigController.hHalf = true
            compare(view.lengthModules, 3)
            compare(view.widthModules, 2)
            compare(view.heightModules, 2.5)
            compare(view.marginPercent, 0.05)
            compare(view.width, preview.width)
            compare(view.height, 206)
        }

        function test_revisionWithoutPricingRightsEndsWithTheRevisionButton() {
            const context = createTemporaryObject(contextComponent, root)
            const body = createTemporaryObject(phoneBodyComponent, root, {
                showTemplates: false, canViewPricing: false, revisionRequestContext: context })
            settled(body)
            verify(!findChild(body, "mosaroConfiguratorTemplateCard").visible)
            verify(!findChild(body, "sellingPriceSection").visible)
            const revision = findChild(body, "mosaroConfiguratorRevisionActions")
            verify(revision.visible)
            const components = findChild(body, "configuratorComponentsCard")
            verify(topOf(revision, body.contentItem) > topOf(components, body.contentItem))
            const button = findChild(revision, "mosaroConfiguratorPrimaryAction")
            compare(button.label, "Save Revision Request")
            verify(button.tapAction !== null)

            // While a request is being submitted the button is inert.
            TankConfigController.tankConfiguratorRevisionSubmitting = true
            compare(button.tapAction, null)
        }

        function test_arrangementFollowsTheWindow_data() {
            return [
                { tag: "desktop", width: 1280, height: 800, pageWidth: 1080, body: "tankConfiguratorTabletBody", previewHeight: 248,
                  componentsBeside: true },
                { tag: "phone portrait", width: 390, height: 844, pageWidth: 390, body: "tankConfiguratorPhoneBody", previewHeight: 206 },
                { tag: "fold at 600 or less", width: 650, height: 900, pageWidth: 570, body: "tankConfiguratorPhoneBody", previewHeight: 206 },
                { tag: "fold above 600", width: 900, height: 900, pageWidth: 820, body: "tankConfiguratorTabletBody", previewHeight: 248,
                  componentsBeside: true },
            ]
        }

        function test_arrangementFollowsTheWindow(data) {
            const page = createTemporaryObject(pageComponent, root, {
                width: data.pageWidth, height: 800, metrics: { width: data.width, height: data.height } })
            settled(page)
            const body = findChild(page, data.body)
            verify(body !== null, data.body)
            const preview = findChild(body, "mosaroConfiguratorPreviewCard")
            compare(preview.height, data.previewHeight)
            if (data.componentsBeside) {
                // The components stand in the preview column under the volume line.
                const components = findChild(body, "previewComponentsSection")
                verify(components.visible)
                verify(!findChild(body, "controlsComponentsSection").visible)
                const stats = findChild(body, "mosaroConfiguratorStatsRow")
                tryVerify(() => topOf(components, page) > topOf(stats, page),
                          1000, "components at " + topOf(components, page) + ", stats at " + topOf(stats, page))
                compare(page.scrollView, null)
            } else {
                compare(page.scrollView, body)
            }
        }

        function test_phoneLandscapeWithPanesScrollsBothColumnsTogether() {
            const metrics = { width: 844, height: 390 }
            const columns = TankConfiguratorMosaroLayout.columnsForWindow(metrics, 700)
            const page = createTemporaryObject(pageComponent, root, { width: 724, height: 390, metrics: metrics })
            settled(page)
            if (columns !== TankConfiguratorMosaroColumns.SideBySideSharedScroll) {
                // This build's window rule gives a phone landscape window a single pane.
                verify(findChild(page, "tankConfiguratorPhoneBody") !== null)
                return
            }
            const shared = findChild(page, "tankConfiguratorSharedScroll")
            compare(page.scrollView, shared)
            compare(findChild(shared, "mosaroConfiguratorPreviewCard").height, 206)
            verify(findChild(shared, "controlsComponentsSection").visible)
        }

        function test_revisionModeIsCappedAt1280AndLeavesTheTemplatesOut() {
            const context = createTemporaryObject(contextComponent, root)
            const page = createTemporaryObject(pageComponent, root, {
                width: 1600, height: 900, metrics: { width: 1600, height: 900 }, revisionRequestContext: context })
            settled(page)
            compare(page.title, "Revision Request")
            verify(findChild(page, "configuratorRevisionHost") !== null)
            const limit = findChild(page, "revisionBodyLimit")
            compare(limit.width, 1280)
            const slotWidth = limit.parent.width
            compare(limit.x, (slotWidth - 1280) / 2)
            const template = findChild(page, "mosaroConfiguratorTemplateCard")
            verify(template === null || !template.visible)
            // Nobody is signed in: no commercial access in revision mode.
            compare(page.canViewPricing, false)
            verify(findChild(page, "mosaroConfiguratorRevisionActions").visible)
        }

        function test_normalModeTitleAndPricing() {
            const page = createTemporaryObject(pageComponent, root, {
                width: 390, height: 844, metrics: { width: 390, height: 844 } })
            settled(page)
            compare(page.title, "Configurator")
            verify(findChild(page, "configuratorTabScaffold") !== null)
            compare(page.canViewPricing, true)
            verify(findChild(page, "sellingPriceSection").visible)
        }

        function test_returningToTheTabJumpsToTheTop() {
            const page = createTemporaryObject(pageComponent, root, {
                width: 390, height: 600, metrics: { width: 390, height: 844 } })
            settled(page)
            const view = page.scrollView
            verify(view !== null)
            view.contentY = 400
            AppShellController.selectTab(1)
            compare(view.contentY, 400)
            AppShellController.selectTab(2)
            tryCompare(view, "contentY", view.originY - view.topMargin)
        }

        function test_pricingCardShowsPricesOrTheBlockingBanner() {
            const card = createTemporaryObject(pricingCardComponent, root)
            const selector = findChild(card, "pricingCurrencySelector")
            const figures = findChild(card, "mosaroConfiguratorPriceFigures")
            const banner = findChild(card, "compactVolumeWarningBanner")
            const primary = findChild(card, "mosaroConfiguratorPrimaryAction")
            verify(selector.visible && figures.visible)
            verify(!banner.visible)
            compare(primary.label, "Price & Quote")
            verify(primary.tapAction !== null)
            compare(findChild(card, "inclVatLabel").text, "Incl. VAT (" + Math.round(AppSettings.kdvRate) + "%)")
            // Not a manager: no bill-of-materials entry.
            verify(!findChild(card, "mosaroConfiguratorCostNavRow").visible)

            // TL has no rate badge; a foreign currency shows its rate.
            compare(selector.showsBadge, false)
            AppSettings.displayCurrency = "USD"
            compare(selector.selectedCode, "USD")
            compare(selector.showsBadge, TankConfigController.displayUsdRate > 0)

            blockTheTank()
            verify(!selector.visible)
            verify(!figures.visible)
            verify(banner.visible)
            verify(findChild(banner, "warningBannerText").text.endsWith(" Cannot calculate price."))
            compare(primary.tapAction, null)
        }

        function test_revisionModePricingCardSubmitsTheRequest() {
            const context = createTemporaryObject(contextComponent, root)
            let submitted = null
            const card = createTemporaryObject(pricingCardComponent, root, {
                revisionRequestContext: context, submitRevisionRequestAction: c => { submitted = c } })
            const primary = findChild(card, "mosaroConfiguratorPrimaryAction")
            compare(primary.label, "Save Revision Request")
            primary.activate()
            compare(submitted, context)
            TankConfigController.tankConfiguratorRevisionSubmitting = true
            compare(primary.tapAction, null)
        }

        function test_priceSectionRowsAndBanner() {
            const section = createTemporaryObject(priceSectionComponent, root, {
                priceExclVat: 12345.6, priceInclVat: 14814.72, currencyCode: "USD", numberLanguage: "en" })
            const rows = findChild(section, "tankConfiguratorPriceSummaryRows")
            const banner = findChild(section, "compactVolumeWarningBanner")
            verify(rows.visible)
            verify(!banner.visible)
            compare(findChild(findChild(rows, "exclVatRow"), "labelText").text, "Excl. VAT")
            verify(findChild(findChild(rows, "exclVatRow"), "amountText").text.startsWith("12,345.60 "))

            // A warning for a user who may go on: the banner without the error, then the prices.
            section.warningMessages = ["Anchor the tank."]
            section.hasWarnings = true
            verify(banner.visible && rows.visible)
            compare(findChild(banner, "warningBannerText").text, "Anchor the tank.")

            // Blocked: the banner ends in the error and no price is shown.
            section.hardBlocked = true
            verify(!rows.visible)
            compare(findChild(banner, "warningBannerText").text, "Anchor the tank. Cannot calculate price.")
        }
    }
}
