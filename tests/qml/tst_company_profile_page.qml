import QtQuick
import QtQuick.Controls
import QtTest
import Quorvalin
import QuorvalinTest

// The company profile page pushed over a menu page, on a fake stored document: blank fields stop
// the save and are marked, a valid save writes the trimmed draft and leaves, the guard asks
// before edits are left, and the logos reach the draft through their pickers.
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
        OfferCompanyProfilePage {}
    }

    TestCase {
        name: "CompanyProfilePage"
        when: windowShown

        readonly property var fieldNames: ["companyName", "address", "phone", "contactLine", "taxOfficeInfo", "jurisdictionCity"]

        function storedProfile(withLogos) {
            return {
                companyName: "Akvaron Su Depoları",
                address: "OSB 4. Cadde No: 12, Bursa",
                phone: "+90 224 555 12 34",
                contactLine: "satis@akvaron.test",
                taxOfficeInfo: "Nilüfer V.D. 1234567890",
                jurisdictionCity: "Bursa",
                leftLogoBase64: withLogos ? CompanyProfileTestDriver.sampleLogoBase64("L", "#0E5A8A", "#FFFFFF") : "",
                rightLogoBase64: withLogos ? CompanyProfileTestDriver.sampleLogoBase64("R", "#FFFFFF", "#000000") : ""
            }
        }

        function init() {
            CompanyProfileTestDriver.reset()
        }

        function cleanup() {
            const page = stack.currentItem
            // A sheet left open by a failed case would take the next case's clicks.
            if (page && page.sheet)
                page.sheet.dismiss()
            CompanyProfileTestDriver.holdLoads(false)
            while (stack.depth > 1)
                stack.pop(null, StackView.Immediate)
            SettingsPaneController.clearLeaveHandler()
            // The saved message goes with the page that showed it; while it is up the next
            // case's presses reach nothing.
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

        // The page once its profile has loaded and its fields are laid out.
        function openPage() {
            const page = stack.push(pageComponent, {}, StackView.Immediate)
            verify(page)
            tryVerify(() => page.controller.isLoaded, 5000)
            // Laid out once Save stands under the logos.
            tryVerify(() => {
                const logos = page.body.rightLogoPicker
                const logosBottom = logos.mapToItem(page.body.form, 0, logos.height).y
                return logos.height > 0 && saveButton(page).mapToItem(page.body.form, 0, 0).y >= logosBottom
            }, 5000)
            return page
        }

        function field(page, name) {
            const found = findChild(page, "companyProfileField_" + name)
            verify(found, name)
            return found
        }

        // What a user's edit does: the field's own text changes.
        function edit(page, name, text) {
            field(page, name).inputItem.text = text
        }

        function saveButton(page) {
            const button = findChild(page, "companyProfileSaveButton")
            verify(button)
            return button
        }

        function pressSave(page) {
            const button = saveButton(page)
            verify(button.action !== null, "Save is enabled")
            button.action()
        }

        // A click below the window's edge reaches nothing: bring the item up first.
        function scrollTo(page, item) {
            const top = item.mapToItem(page.body.contentItem, 0, 0).y
            page.body.contentY = Math.max(0, Math.min(top - 120, page.body.contentHeight - page.body.height))
            const inWindow = item.mapToItem(root, 0, 0).y
            verify(inWindow >= 0 && inWindow + item.height <= root.height, "on screen")
        }

        function markedFields(page) {
            return fieldNames.filter(name => field(page, name).hasError)
        }

        function chooseInSheet(page, objectName) {
            tryVerify(() => page.sheet !== null, 5000)
            const button = findChild(page.sheet, objectName)
            verify(button, objectName)
            button.pressAction()
            tryVerify(() => page.sheet === null, 5000)
        }

        function test_blankFieldsStopTheSaveAndAreMarked_data() {
            return [
                { tag: "a company without the document: a name alone marks the other five", stored: false,
                  edits: { companyName: "Akvaron" },
                  marked: ["address", "phone", "contactLine", "taxOfficeInfo", "jurisdictionCity"] },
                { tag: "spaces count as blank", stored: true, edits: { taxOfficeInfo: "   " }, marked: ["taxOfficeInfo"] },
                { tag: "an emptied field", stored: true, edits: { address: "", companyName: "Akvaron Depo" }, marked: ["address"] },
            ]
        }

        function test_blankFieldsStopTheSaveAndAreMarked(data) {
            if (data.stored)
                CompanyProfileTestDriver.storeProfile(storedProfile(false))
            const page = openPage()
            verify(!page.controller.canSave, "nothing to save before an edit")
            compare(markedFields(page), [], "nothing marked before a save")
            for (const name in data.edits)
                edit(page, name, data.edits[name])
            tryVerify(() => page.controller.canSave)
            pressSave(page)
            tryCompare(page.controller, "isSaving", false)
            compare(markedFields(page), data.marked)
            const message = LabelTranslation.translate("please_enter_value")
            for (const name of data.marked)
                compare(findChild(field(page, name), "errorText").text, message)
            compare(CompanyProfileTestDriver.saveCount(), 0)
            compare(stack.currentItem, page, "the page stays with its edits")
            verify(page.controller.hasChanges)
        }

        function test_aValidSaveWritesTheTrimmedDraftAndLeaves() {
            CompanyProfileTestDriver.storeProfile(storedProfile(true))
            const page = openPage()
            edit(page, "companyName", "  Akvaron Depo  ")
            edit(page, "jurisdictionCity", "İzmir ")
            pressSave(page)
            tryCompare(stack, "depth", 1)
            compare(CompanyProfileTestDriver.saveCount(), 1)
            const saved = CompanyProfileTestDriver.lastSaved()
            compare(saved.companyName, "Akvaron Depo")
            compare(saved.jurisdictionCity, "İzmir")
            compare(saved.address, "OSB 4. Cadde No: 12, Bursa")
            verify(saved.leftLogo && saved.rightLogo, "the stored logos stay")
        }

        function test_onlySpacesAddedIsNoChange() {
            CompanyProfileTestDriver.storeProfile(storedProfile(false))
            const page = openPage()
            edit(page, "phone", " +90 224 555 12 34 ")
            wait(0)
            verify(!page.controller.hasChanges)
            verify(saveButton(page).action === null, "Save stays disabled")
        }

        function test_backWithEditsAsksFirst_data() {
            return [
                { tag: "without edits it leaves at once", edited: false, button: "", depth: 1 },
                { tag: "cancel keeps the page and its edits", edited: true, button: "unsavedChangesCancel", depth: 2 },
                { tag: "exit without saving leaves unsaved", edited: true, button: "unsavedChangesDiscard", depth: 1 },
            ]
        }

        function test_backWithEditsAsksFirst(data) {
            CompanyProfileTestDriver.storeProfile(storedProfile(false))
            const page = openPage()
            if (data.edited)
                edit(page, "address", "Yeni adres")
            page.host.back()
            if (data.button.length > 0)
                chooseInSheet(page, data.button)
            tryCompare(stack, "depth", data.depth)
            if (data.depth === 2)
                compare(field(page, "address").text, "Yeni adres")
            compare(CompanyProfileTestDriver.saveCount(), 0)
        }

        function test_saveChosenInTheSheetWithABlankFieldStays() {
            CompanyProfileTestDriver.storeProfile(storedProfile(false))
            const page = openPage()
            edit(page, "contactLine", "")
            page.host.back()
            chooseInSheet(page, "unsavedChangesSave")
            tryVerify(() => field(page, "contactLine").hasError)
            compare(stack.depth, 2)
            compare(CompanyProfileTestDriver.saveCount(), 0)
        }

        function test_theSkeletonShowsUntilTheProfileHasLoaded() {
            CompanyProfileTestDriver.storeProfile(storedProfile(false))
            CompanyProfileTestDriver.holdLoads(true)
            const page = stack.push(pageComponent, {}, StackView.Immediate)
            const skeleton = findChild(page, "companyProfileSkeleton")
            verify(skeleton)
            tryVerify(() => skeleton.visible)
            verify(!page.body.visible)
            CompanyProfileTestDriver.holdLoads(false)
            tryVerify(() => page.body.visible, 5000)
            verify(!skeleton.visible)
            compare(field(page, "companyName").text, "Akvaron Su Depoları")
        }

        function test_aRemovedLogoIsLeftOutOfTheSave() {
            CompanyProfileTestDriver.storeProfile(storedProfile(true))
            const page = openPage()
            const left = page.body.leftLogoPicker
            verify(left.hasLogo)
            const remove = findChild(left, "logoRemoveButton")
            verify(remove && remove.visible)
            scrollTo(page, remove)
            mouseClick(remove)
            mouseClick(remove)
            tryVerify(() => !left.hasLogo)
            verify(findChild(left, "logoEmpty").visible)
            verify(!remove.visible)
            verify(page.body.rightLogoPicker.hasLogo)
            pressSave(page)
            tryCompare(stack, "depth", 1)
            const saved = CompanyProfileTestDriver.lastSaved()
            verify(!saved.leftLogo, "the removed logo is gone from the stored profile")
            verify(saved.rightLogo)
        }

        function test_aCroppedLogoIsEncodedIntoTheDraftAndFreesThePicker() {
            CompanyProfileTestDriver.storeProfile(storedProfile(false))
            const page = openPage()
            const right = page.body.rightLogoPicker
            verify(!right.hasLogo)
            // As after the file dialog and the crop editor: busy until the logo is taken.
            right.controller.busy = true
            const bytes = CompanyProfileTestDriver.sampleLogoBytes("N", "#FFFFFF", "#0E5A8A")
            right.controller.logoCropped(bytes)
            tryVerify(() => !right.busy, 5000)
            verify(right.hasLogo)
            verify(!page.body.leftLogoPicker.hasLogo)
            tryCompare(findChild(right, "logoImage"), "status", Image.Ready, 5000)
            pressSave(page)
            tryCompare(stack, "depth", 1)
            compare(CompanyProfileTestDriver.savedLogo("right"), CompanyProfileTestDriver.sampleLogoBase64("N", "#FFFFFF", "#0E5A8A"))
            compare(CompanyProfileTestDriver.savedLogo("left"), "")
        }
    }
}
