import QtQuick
import QtTest
import Quorvalin
import QuorvalinTest

// The offers tab over a fake list: rows grouped by day with the count, the empty states, the
// skeleton, the period filter sheet, a row's tap on a phone and in the composition, the panes
// after the detail, and the tab's deafness while a deletion runs.
Item {
    id: root
    width: 420
    height: 860

    Component {
        id: pageComponent
        OffersListPage {
            width: root.width
            height: root.height
        }
    }

    TestCase {
        id: test
        name: "OffersListPage"
        when: windowShown

        function init() {
            NavigationService.navigator = root
            AppSettings.locale = Qt.locale("en")
            AppSettingsDriver.setDeviceLocaleName("en_US")
        }
        function cleanup() {
            OffersListTestDriver.releaseDeletion()
            NavigationService.navigator = null
            resizeWindow(420, 860)
        }

        function windowRoot() {
            return root.Window.window.contentItem
        }
        function resizeWindow(width, height) {
            const window = root.Window.window
            window.width = width
            window.height = height
            root.width = width
            root.height = height
        }
        function makePage(width, height, offers, deliver) {
            resizeWindow(width, height)
            OffersListTestDriver.install(offers, true, deliver === undefined ? true : deliver)
            const page = createTemporaryObject(pageComponent, root)
            verify(page)
            return page
        }
        function settled(item) {
            tryVerify(() => !isPolishScheduled(item))
            wait(0)
        }
        function card(page, id) {
            let found = null
            tryVerify(() => (found = findChild(page, "offerCard_" + id)) !== null, 3000, id)
            settled(found)
            return found
        }

        function test_rowsAreGroupedByDayUnderTheSearchAndCount() {
            const page = makePage(420, 860, OffersListTestDriver.sampleOffers())
            tryCompare(OffersListController, "filteredCount", 12)
            const list = findChild(page, "offersList")
            tryCompare(list, "count", 12)
            const countBox = findChild(page, "offersCountBox")
            compare(countBox.visible, true)
            compare(countBox.count, 12)
            // Three offers a day, the newest day first: a heading above the first of each day.
            const first = card(page, "offer-0").parent
            const second = card(page, "offer-1").parent
            const nextDay = card(page, "offer-3").parent
            compare(findChild(first, "dateGroupLabel").visible, true)
            compare(findChild(second, "dateGroupLabel").visible, false)
            compare(findChild(nextDay, "dateGroupLabel").visible, true)
            verify(findChild(nextDay, "dateGroupLabel").label !== findChild(first, "dateGroupLabel").label)
            // A pending request above the title, an accepted one among the chips.
            compare(findChild(card(page, "offer-1"), "pendingRequestChip").visible, true)
            compare(findChild(card(page, "offer-1"), "requestOutcomeChip").visible, false)
            compare(findChild(card(page, "offer-4"), "requestOutcomeChip").visible, true)
            compare(findChild(card(page, "offer-4"), "requestOutcomeChip").label, "Discount Accepted")
            // A VAT-free offer shows the VAT Excluded chip.
            compare(findChild(card(page, "offer-1"), "vatExcludedChip").visible, true)
            compare(findChild(card(page, "offer-0"), "vatExcludedChip").visible, false)
            compare(findChild(card(page, "offer-0"), "preparedBy").text, "Ayşe Kaya")
            compare(findChild(card(page, "offer-0"), "orderChip").visible, true)
        }

        function test_theEmptyStateSaysWhyNothingShows_data() {
            return [
                { tag: "no offers yet", sample: false, search: "", state: "offersEmptyNoOffers", countShown: false },
                { tag: "no match", sample: true, search: "no such customer", state: "offersEmptyNoResults", countShown: true },
            ]
        }
        function test_theEmptyStateSaysWhyNothingShows(data) {
            const page = makePage(420, 860, data.sample ? OffersListTestDriver.sampleOffers() : [])
            tryCompare(OffersListController, "isLoading", false)
            OffersListController.searchQuery = data.search
            tryVerify(() => findChild(page, data.state) !== null)
            compare(findChild(page, "offersEmptyState").visible, true)
            compare(findChild(page, "offersCountBox").visible, data.countShown)
            if (data.countShown)
                compare(findChild(page, "offersCountBox").count, 0)
        }

        function test_theSkeletonShowsUntilTheFirstList() {
            const page = makePage(420, 860, OffersListTestDriver.sampleOffers(), false)
            compare(OffersListController.isLoading, true)
            compare(findChild(page, "offersListSkeleton").visible, true)
            compare(findChild(page, "offersCountBox").visible, false)
            compare(findChild(page, "offersEmptyState").visible, false)
            OffersListTestDriver.deliver(OffersListTestDriver.sampleOffers())
            tryCompare(findChild(page, "offersListSkeleton"), "visible", false)
            compare(findChild(page, "offersCountBox").visible, true)
        }

        // Opens the sheet from the bar and answers it once it stands open.
        function openSheet(bar) {
            mouseClick(bar)
            tryVerify(() => bar.presentation && bar.presentation.popup && bar.presentation.popup.opened)
            const sheet = findChild(bar.presentation, "offersPeriodFilterSheet")
            verify(sheet)
            settled(sheet)
            return { sheet: sheet, popup: bar.presentation.popup }
        }
        function closed(open) {
            tryVerify(() => !open.popup || !open.popup.visible)
        }

        function test_theFilterSheetChoosesAFilterAndClosesEitherWay() {
            const page = makePage(420, 860, OffersListTestDriver.sampleOffers())
            const bar = findChild(page, "offersPeriodFilter")
            settled(bar)

            // The current filter: the sheet closes and nothing is written.
            let open = openSheet(bar)
            compare(findChild(open.sheet, "periodFilterCheck0").checked, true)
            compare(findChild(open.sheet, "periodFilterRow0").selected, true)
            mouseClick(findChild(open.sheet, "periodFilterRow0"))
            closed(open)
            compare(OffersListTestDriver.storedFilter(), "")

            // Today, by its checkbox: filtered, stored, closed.
            open = openSheet(bar)
            mouseClick(findChild(open.sheet, "periodFilterCheck1"))
            closed(open)
            compare(OffersListController.periodFilter, 1)
            compare(OffersListController.filteredCount, 3)
            tryVerify(() => OffersListTestDriver.storedFilter() === "today")
            compare(findChild(page, "periodFilterLabel").text, "Today")
        }

        function test_aTapOnAPhoneOpensTheOffersDetail() {
            const page = makePage(420, 860, OffersListTestDriver.sampleOffers())
            compare(page.multiPane, false)
            mouseClick(card(page, "offer-2"))
            tryVerify(() => OffersListTestDriver.openedDetails().join() === "offer-2")
            compare(OffersListController.selectedOfferId, "")
        }

        function test_theCompositionShowsTheSelectedOfferAndThePanesAfterIt() {
            const page = makePage(1440, 900, OffersListTestDriver.sampleOffers())
            compare(page.multiPane, true)
            const layout = findChild(page, "offersMosaroCompositionPage")
            compare(layout.paneCount, 1)
            mouseClick(card(page, "offer-2"))
            compare(OffersListController.selectedOfferId, "offer-2")
            tryCompare(layout, "paneCount", 2)
            compare(OffersListTestDriver.openedDetails(), [])
            tryCompare(card(page, "offer-2"), "selected", true)

            // A search that hides the row keeps the offer in the detail pane.
            OffersListController.searchQuery = "Yıldız"
            tryCompare(OffersListController, "filteredCount", 2)
            compare(layout.paneCount, 2)
            compare(layout.paneContent(1).objectName, "offerDetailPage")
            compare(OffersListController.offerSummaryOf(layout.paneContent(1).offer).id, "offer-2")

            // The linked order, then the accounting and source offer panes; back closes from the top.
            OffersListTestDriver.showLinkedOrder("order-7")
            OffersListTestDriver.pushLinkedPane(OffersCompositionLinkedPane.Accounting)
            OffersListTestDriver.pushLinkedPane(OffersCompositionLinkedPane.SourceOffer)
            tryCompare(layout, "paneCount", 5)
            // The linked order's own detail pane (the page when it is part of the build).
            compare(layout.paneContent(2).objectName, "orderDetailPane")
            compare(layout.paneContent(2).summary.id, "order-7")
            compare(layout.paneContent(3).objectName, "orderAccountingDetailPage")
            // The linked order has no work order number.
            compare(layout.paneContent(3).title, "Accounting - -")
            verify(OffersListController.popCompositionPane())
            tryCompare(layout, "paneCount", 4)
            verify(OffersListController.popCompositionPane())
            verify(OffersListController.popCompositionPane())
            tryCompare(layout, "paneCount", 2)
            verify(OffersListController.popCompositionPane())
            tryCompare(layout, "paneCount", 1)
        }

        function test_noInputReachesTheTabWhileADeletionRuns() {
            const page = makePage(1440, 900, OffersListTestDriver.sampleOffers())
            const target = card(page, "offer-3")
            OffersListTestDriver.holdDeletion("offer-0")
            tryCompare(OffersListController, "isDeleting", true)
            mouseClick(target)
            compare(OffersListController.selectedOfferId, "")
            OffersListTestDriver.releaseDeletion()
            tryCompare(OffersListController, "isDeleting", false)
            tryCompare(OffersListController, "filteredCount", 11)
            mouseClick(card(page, "offer-3"))
            compare(OffersListController.selectedOfferId, "offer-3")
        }
    }
}
