import QtQuick
import QtTest
import Quorvalin
import QuorvalinTest

// The discount request screens on fake members and a fake send: the create sheet (managers,
// sending, no manager, a failed send, a change of manager while sending), the reject panel as a
// sheet and inside a popup, the status chip, the pending banner and the history.
Item {
    id: page
    width: 1280
    height: 800

    readonly property var members: [
        { id: "staff", name: "Selin Karaca", createQuotes: true },
        { id: "z", name: "Zeynep Arslan", isManager: true },
        { id: "c", name: "Cem Doğan", isManager: true },
        { id: "root", name: "Kurucu", isRoot: true },
    ]

    Component {
        id: bannerComponent
        DiscountRequestPendingBanner { width: 400 }
    }
    Component {
        id: historyComponent
        DiscountRequestHistorySection { width: 600 }
    }
    Component {
        id: badgeComponent
        OfferListDiscountRequestBadge {}
    }

    TestCase {
        id: test
        name: "DiscountRequests"
        when: windowShown

        property var presentation: null
        property var endedWith: "open"

        function init() {
            NavigationService.navigator = page
            AppSettings.locale = Qt.locale("en")
            DiscountRequestTestDriver.reset(page.members)
        }
        function cleanup() {
            DiscountRequestTestDriver.holdCreates(false)
            DiscountRequestTestDriver.holdLoads(false)
            if (presentation && presentation.popup && !presentation.finished)
                presentation.dismiss()
            if (presentation) {
                const popup = presentation.popup
                tryVerify(() => !popup || !popup.visible)
            }
            presentation = null
            tryVerify(() => !findChild(windowRoot(), "appKitDialog"))
            NavigationService.navigator = null
        }

        function windowRoot() {
            let item = page
            while (item.parent)
                item = item.parent
            return item
        }
        function shown(parent, name) {
            const found = []
            function walk(item) {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i]
                    if (child.objectName === name && child.visible)
                        found.push(child)
                    walk(child)
                }
            }
            walk(parent)
            return found
        }
        function one(name) {
            const found = shown(presentation, name)
            compare(found.length, 1, name)
            return found[0]
        }
        function settled(root) {
            function pending(item) {
                if (isPolishScheduled(item))
                    return true
                for (let i = 0; i < item.children.length; ++i)
                    if (pending(item.children[i]))
                        return true
                return false
            }
            tryVerify(() => !pending(root))
        }
        function track(p) {
            presentation = p
            verify(presentation)
            endedWith = "open"
            presentation.ended.connect(result => test.endedWith = result)
            tryCompare(presentation.popup, "opened", true)
        }
        function openCreate(requester) {
            track(DiscountRequestTestDriver.showCreate(page, requester || "staff"))
            tryVerify(() => shown(presentation, "discountRequestLoading").length === 0)
            settled(presentation)
        }
        function type(field, text) {
            const area = findChild(field, "kitArea")
            area.forceActiveFocus()
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        function submitButton() {
            return one("discountRequestSubmitButton")
        }

        function test_managersAreListedByNameWithTheFirstChosenAndSendingNeedsAReason() {
            openCreate()
            const rows = shown(presentation, "discountRequestManagerRow")
            compare(rows.map(row => row.name), ["Cem Doğan", "Zeynep Arslan"])
            compare(rows.map(row => row.selected), [true, false])
            verify(!submitButton().hasAction)
            mouseClick(rows[1])
            tryCompare(rows[1], "selected", true)
            compare(rows[0].selected, false)
            type(one("discountRequestReasonField"), "  ")
            verify(!submitButton().hasAction)
            type(one("discountRequestReasonField"), "x")
            tryVerify(() => submitButton().hasAction)
            mouseClick(submitButton())
            tryVerify(() => test.endedWith !== "open")
            compare(DiscountRequestTestDriver.sent(), ["z:   x"])
        }

        function test_withoutAManagerNothingCanBeSent() {
            DiscountRequestTestDriver.reset([page.members[0], { id: "t", name: "Tuna", createQuotes: true }])
            openCreate()
            one("discountRequestNoManager")
            compare(shown(presentation, "discountRequestForm").length, 0)
            verify(!submitButton().hasAction)
        }

        function test_aFailedSendKeepsTheSheetAndSaysSo() {
            DiscountRequestTestDriver.failCreates(true)
            openCreate()
            type(one("discountRequestReasonField"), "Rakip")
            tryVerify(() => submitButton().hasAction)
            mouseClick(submitButton())
            tryVerify(() => RecordAccessTestDriver.snackBar().message === "Could not create the discount request.")
            compare(RecordAccessTestDriver.snackBar().type, AppSnackBarType.Alert)
            compare(test.endedWith, "open")
            compare(findChild(one("discountRequestReasonField"), "kitArea").text, "Rakip")
            tryVerify(() => submitButton().hasAction)
        }

        function test_anotherManagerCannotBeChosenWhileSending() {
            DiscountRequestTestDriver.holdCreates(true)
            openCreate()
            type(one("discountRequestReasonField"), "Rakip")
            tryVerify(() => submitButton().hasAction)
            mouseClick(submitButton())
            tryVerify(() => DiscountRequestTestDriver.sent().length === 1)
            const rows = shown(presentation, "discountRequestManagerRow")
            mouseClick(rows[1])
            wait(50)
            compare(rows.map(row => row.selected), [true, false])
            verify(!one("discountRequestCancelButton").hasAction)
            DiscountRequestTestDriver.holdCreates(false)
            tryVerify(() => test.endedWith !== "open")
        }

        function test_closingWhileTheManagersLoadLeavesNoError() {
            DiscountRequestTestDriver.holdLoads(true)
            track(DiscountRequestTestDriver.showCreate(page, "staff"))
            one("discountRequestLoading")
            presentation.dismiss()
            tryVerify(() => test.endedWith !== "open")
            DiscountRequestTestDriver.holdLoads(false)
            wait(50)
        }

        function test_theRejectSheetAsksForAReasonAndAnswersItTrimmed() {
            track(DiscountRequestSheets.showRejectSheet(page))
            settled(presentation)
            one("discountRequestRejectSheet")
            mouseClick(one("rejectSubmitButton"))
            tryCompare(one("rejectValidationMessage"), "text", "A rejection reason is required.")
            type(one("rejectReasonField"), " ")
            tryVerify(() => shown(presentation, "rejectValidationMessage").length === 0)
            mouseClick(one("rejectSubmitButton"))
            tryVerify(() => shown(presentation, "rejectValidationMessage").length === 1)
            type(one("rejectReasonField"), "Marj yok ")
            mouseClick(one("rejectSubmitButton"))
            tryCompare(test, "endedWith", "Marj yok")
        }

        function test_theRejectPanelInsideAPopupIsADialog() {
            openCreate()
            const inner = DiscountRequestSheets.showRejectSheet(one("discountRequestHint"))
            verify(inner)
            tryVerify(() => findChild(windowRoot(), "appKitDialog") !== null)
            tryCompare(inner.popup, "opened", true)
            compare(shown(windowRoot(), "discountRequestRejectSheet").length, 0)
            compare(shown(windowRoot(), "discountRequestRejectBody").length, 1)
            const cancel = shown(windowRoot(), "rejectCancelButton")[0]
            settled(windowRoot())
            mouseClick(cancel)
            tryCompare(inner, "finished", true)
            compare(inner.result, undefined)
        }

        function test_theStatusChip_data() {
            return [
                { tag: "pending", status: 0, label: "Discount request", text: "#dc2626" },
                { tag: "accepted", status: 1, label: "Discount Accepted", text: "#16a34a" },
                { tag: "rejected", status: 2, label: "Discount Rejected", text: "#9a3412" },
            ]
        }
        function test_theStatusChip(data) {
            const chip = createTemporaryObject(badgeComponent, page, { status: data.status, isDark: false })
            compare(findChild(chip, "chipLabel").text, data.label)
            compare(String(chip.textColor), data.text)
        }

        function test_theBannerShowsTheAllowedButtonsAndDisablesThemWhileBusy() {
            const banner = createTemporaryObject(bannerComponent, page, {
                request: DiscountRequestTestDriver.request("pending", 5, "Rakip teklif daha ucuz"),
                requesterName: "Selin", managerName: "Cem", canFulfill: false, canReject: true, canCancel: true,
                fulfillAction: () => {}, rejectAction: () => {}, cancelAction: () => {}
            })
            compare(findChild(banner, "pendingBannerMeta").text, "Selin → Cem")
            compare(findChild(banner, "pendingBannerReason").text, "Rakip teklif daha ucuz")
            tryVerify(() => !findChild(banner, "pendingBannerFulfillButton").visible)
            verify(findChild(banner, "pendingBannerRejectButton").hasAction)
            banner.isBusy = true
            verify(!findChild(banner, "pendingBannerRejectButton").hasAction)
            verify(!findChild(banner, "pendingBannerCancelButton").hasAction)
        }

        function test_theHistoryNumbersTheNewestHighest() {
            const history = createTemporaryObject(historyComponent, page, {
                requests: [DiscountRequestTestDriver.request("completed", 9, "a"), DiscountRequestTestDriver.request("rejected", 7, "b"),
                           DiscountRequestTestDriver.request("completed", 3, "c")],
                nameResolver: id => id === "boss" ? "Cem" : "Selin", numberLanguage: "en"
            })
            tryVerify(() => shown(history, "historyEntryOrdinal").length === 3)
            compare(shown(history, "historyEntryOrdinal").map(t => t.text), ["Request 3", "Request 2", "Request 1"])
            compare(shown(history, "historyEntryRequestedAt")[0].text, "03/09/2024 09:07")
            history.requests = [DiscountRequestTestDriver.request("rejected", 7, "b")]
            tryVerify(() => shown(history, "discountRequestHistoryEntryCard").length === 1)
            compare(shown(history, "historyEntryOrdinal").length, 0)
            history.requests = []
            verify(!history.visible)
        }
    }
}
