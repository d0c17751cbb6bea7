import QtQuick
import QtQuick.Controls
import QtTest
import Quorvalin
import QuorvalinTest

// The notification preferences page pushed over a menu page, on a fake stored document: the rows
// follow the member's flags, a switch turned off and on again leaves nothing to save, a save
// writes the working copy and leaves, a failed one stays, and a member without categories is
// sent back at once.
Item {
    id: root
    width: 1000
    height: 760

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item { objectName: "menuPage" }
    }

    Component {
        id: pageComponent
        NotificationPreferencesPage {}
    }

    TestCase {
        name: "NotificationPreferencesPage"
        when: windowShown

        function init() {
            NotificationPreferencesTestDriver.reset()
        }

        function cleanup() {
            const page = stack.currentItem
            if (page && page.sheet)
                page.sheet.dismiss()
            NotificationPreferencesTestDriver.holdLoads(false)
            NotificationPreferencesTestDriver.holdSaves(false)
            while (stack.depth > 1)
                stack.pop(null, StackView.Immediate)
            SettingsPaneController.clearLeaveHandler()
            NotificationPreferencesTestDriver.signIn(null)
            tryVerify(() => !overlayShowsPopup(), 5000)
        }

        function overlayShowsPopup() {
            const overlay = stack.Overlay.overlay
            for (let i = 0; i < overlay.children.length; ++i) {
                if (overlay.children[i].visible)
                    return true
            }
            return false
        }

        function openPage() {
            const page = stack.push(pageComponent, {}, StackView.Immediate)
            verify(page)
            tryVerify(() => page.controller.isLoaded, 5000)
            tryVerify(() => !isPolishScheduled(page), 5000)
            return page
        }

        function row(page, key) {
            return findChild(page, "notificationPreferenceToggleRow_" + key)
        }

        function shownKeys(page) {
            const keys = []
            for (let key = 0; key < 4; ++key) {
                const found = row(page, key)
                if (found && found.visible)
                    keys.push(key)
            }
            return keys
        }

        function saveButton(page) {
            const button = findChild(page, "notificationPreferencesSaveButton")
            verify(button)
            return button
        }

        function flip(page, key) {
            const found = row(page, key)
            verify(found, "row " + key)
            mouseClick(found.switchControl)
        }

        function test_rowsFollowTheMembersFlags_data() {
            return [
                { tag: "manager", flags: { isManager: true }, keys: [0, 1, 2, 3] },
                { tag: "assembly and delivery alone", flags: { enterAssemblyAndDelivery: true }, keys: [1] },
                { tag: "production stages alone", flags: { enterProductionStages: true }, keys: [1, 2, 3] },
            ]
        }

        function test_rowsFollowTheMembersFlags(data) {
            NotificationPreferencesTestDriver.signIn(data.flags)
            NotificationPreferencesTestDriver.store({ orderRevisions: false })
            const page = openPage()
            compare(shownKeys(page), data.keys)
            compare(row(page, 1).value, false, "the stored flag")
            if (data.keys.indexOf(2) >= 0)
                compare(row(page, 2).value, true, "a missing flag is on")
        }

        function test_aSwitchTurnedOffAndOnLeavesNothingToSave() {
            NotificationPreferencesTestDriver.signIn({ isManager: true })
            const page = openPage()
            compare(saveButton(page).action, null, "nothing to save yet")
            flip(page, 2)
            tryCompare(row(page, 2), "value", false)
            verify(saveButton(page).action !== null, "Save is enabled")
            verify(page.hasUnsavedChanges)
            flip(page, 2)
            tryCompare(row(page, 2), "value", true)
            compare(saveButton(page).action, null, "Save is disabled again")
            verify(!page.hasUnsavedChanges)
        }

        function test_aSaveWritesTheWorkingCopyAndLeaves() {
            NotificationPreferencesTestDriver.signIn({ isManager: true })
            NotificationPreferencesTestDriver.store({ orders: false })
            const page = openPage()
            flip(page, 0)
            flip(page, 3)
            NotificationPreferencesTestDriver.holdSaves(true)
            saveButton(page).action()
            tryVerify(() => page.controller.isSaving, 5000)
            verify(!page.hasUnsavedChanges, "the guard lets the page go while it saves")
            NotificationPreferencesTestDriver.holdSaves(false)
            tryCompare(stack, "depth", 1, 5000)
            compare(NotificationPreferencesTestDriver.savedCount(), 1)
            compare(NotificationPreferencesTestDriver.lastSaved(),
                    { orders: true, orderRevisions: true, productionStages: true, orderCompletions: false })
        }

        function test_aFailedSaveKeepsThePageAndItsWorkingCopy() {
            NotificationPreferencesTestDriver.signIn({ isManager: true })
            const page = openPage()
            flip(page, 1)
            NotificationPreferencesTestDriver.failSaves(true)
            saveButton(page).action()
            tryVerify(() => !page.controller.isSaving, 5000)
            compare(stack.depth, 2)
            compare(NotificationPreferencesTestDriver.savedCount(), 0)
            compare(row(page, 1).value, false)
            verify(page.hasUnsavedChanges)
        }

        function test_theSkeletonShowsOneRowPerVisibleCategoryWhileLoading() {
            NotificationPreferencesTestDriver.signIn({ enterProductionStages: true })
            NotificationPreferencesTestDriver.holdLoads(true)
            const page = stack.push(pageComponent, {}, StackView.Immediate)
            const skeleton = findChild(page, "notificationPreferencesSkeleton")
            verify(skeleton)
            tryCompare(skeleton, "visible", true)
            compare(skeleton.rows, 3)
            NotificationPreferencesTestDriver.holdLoads(false)
            tryCompare(skeleton, "visible", false, 5000)
        }

        function test_aMemberWithoutCategoriesOrAFailedLoadIsSentBack_data() {
            return [
                { tag: "no categories", flags: {}, failLoads: false },
                { tag: "the load fails", flags: { isManager: true }, failLoads: true },
            ]
        }

        function test_aMemberWithoutCategoriesOrAFailedLoadIsSentBack(data) {
            NotificationPreferencesTestDriver.signIn(data.flags)
            NotificationPreferencesTestDriver.failLoads(data.failLoads)
            stack.push(pageComponent, {}, StackView.Immediate)
            tryCompare(stack, "depth", 1, 5000)
        }
    }
}
