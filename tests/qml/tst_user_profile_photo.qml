import QtQuick
import QtTest
import Quorvalin
import QuorvalinTest

// The avatar's three forms and when it decodes, and the photo picker in a small host form: the
// action sheet's buttons, remove at once, choose through the file dialog.
Item {
    id: host
    width: 800
    height: 600

    // A 1 × 1 PNG.
    readonly property string storedPhoto: "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg=="
    property var removed: 0
    property var chosen: []

    UserProfileAvatar {
        id: avatar
        x: 20
        y: 20
        diameter: 48
    }

    UserProfilePhotoPicker {
        id: picker
        x: 20
        y: 120
        diameter: 96
        displayName: "Ada Lovelace"
        removeAction: function () { host.removed += 1 }
        photoChangedAction: function (bytes) { host.chosen = host.chosen.concat([bytes]) }
    }

    TestCase {
        name: "UserProfilePhoto"
        when: windowShown

        // A binary PPM picture of one colour.
        function ppm(size, red, green, blue) {
            const header = "P6\n" + size + " " + size + "\n255\n"
            const buffer = new ArrayBuffer(header.length + size * size * 3)
            const bytes = new Uint8Array(buffer)
            for (let i = 0; i < header.length; ++i)
                bytes[i] = header.charCodeAt(i)
            for (let at = header.length; at < bytes.length; at += 3) {
                bytes[at] = red
                bytes[at + 1] = green
                bytes[at + 2] = blue
            }
            return buffer
        }

        function opened(presentation) {
            verify(presentation)
            tryCompare(presentation.popup, "opened", true)
            return presentation
        }
        function closed(presentation) {
            const popup = presentation.popup
            tryVerify(() => !popup || !popup.visible)
        }

        function initTestCase() {
            NavigationService.navigator = host
        }

        function init() {
            AppSettings.locale = Qt.locale("en")
            avatar.displayName = ""
            avatar.photoBase64 = ""
            avatar.photoUrl = ""
            avatar.pendingBytes = null
            avatar.isDark = false
            picker.editable = true
            picker.photoBase64 = ""
            picker.photoUrl = ""
            picker.pendingBytes = null
            host.removed = 0
            host.chosen = []
        }

        function test_withoutAPhotoTheAvatarShowsInitialsOrThePlaceholder_data() {
            return [
                { tag: "two letters", name: "ab", initials: "AB", colour: "#0d9488" },
                { tag: "two words", name: "sales office", initials: "SO", colour: "#ca8a04" },
                { tag: "one word", name: "office", initials: "OF", colour: UserProfilePhotoConstants.initialsBackground("office") },
                { tag: "blank", name: "   ", initials: "", colour: AppSurfaceColors.scaffold(false) },
            ]
        }
        function test_withoutAPhotoTheAvatarShowsInitialsOrThePlaceholder(data) {
            avatar.displayName = data.name
            const initials = findChild(avatar, "avatarInitials")
            const placeholder = findChild(avatar, "avatarPlaceholder")
            compare(initials.visible, data.initials.length > 0)
            compare(placeholder.visible, data.initials.length === 0)
            compare(initials.text, data.initials)
            verify(Qt.colorEqual(findChild(avatar, "avatarBackground").color, data.colour))
            compare(initials.font.pixelSize, Math.round(48 * 0.36))
            compare(placeholder.size, Math.round(48 * 0.52))
            verify(!avatar.hasImage)
        }

        function test_initialsFollowTheInterfaceLanguage() {
            avatar.displayName = "istanbul ofis"
            compare(findChild(avatar, "avatarInitials").text, "IO")
            AppSettings.locale = Qt.locale("tr")
            compare(findChild(avatar, "avatarInitials").text, "\u0130O")
        }

        function test_aStoredPhotoIsDecodedOnceAndCoversTheInitials() {
            avatar.displayName = "sales office"
            avatar.photoBase64 = host.storedPhoto
            tryCompare(avatar, "hasImage", true)
            verify(!findChild(avatar, "avatarInitials").visible)
            verify(Qt.colorEqual(findChild(avatar, "avatarBackground").color, AppSurfaceColors.scaffold(false)))
            const photo = avatar.photoItem
            const started = photo.sourcesStarted
            // Rebuilt with the same photo: nothing is decoded again.
            avatar.photoBase64 = "" + host.storedPhoto
            avatar.displayName = "office"
            avatar.diameter = 64
            avatar.isDark = true
            compare(photo.sourcesStarted, started)
            avatar.diameter = 48
        }

        function test_pendingBytesComeFirstAndTheirRemovalShowsTheStoredPhoto() {
            avatar.photoBase64 = host.storedPhoto
            tryCompare(avatar, "hasImage", true)
            const started = avatar.photoItem.sourcesStarted
            avatar.pendingBytes = ppm(8, 255, 0, 0)
            compare(avatar.photoItem.sourcesStarted, started + 1)
            tryCompare(avatar, "hasImage", true)
            avatar.pendingBytes = null
            compare(avatar.photoItem.sourcesStarted, started + 2)
            tryCompare(avatar, "hasImage", true)
        }

        function test_aStoredTextThatIsNoPictureShowsTheInitials() {
            avatar.displayName = "sales office"
            avatar.photoBase64 = "bm8gcGljdHVyZQ=="
            tryVerify(() => !avatar.photoItem.loading)
            verify(!avatar.hasImage)
            verify(findChild(avatar, "avatarInitials").visible)
        }

        function test_anAddressThatCannotBeLoadedLeavesThePlainBackground() {
            avatar.displayName = "sales office"
            avatar.photoUrl = "http://photos.invalid/7.jpg"
            tryVerify(() => !avatar.photoItem.loading)
            verify(!avatar.hasImage)
            verify(!findChild(avatar, "avatarInitials").visible)
            verify(!findChild(avatar, "avatarPlaceholder").visible)
            verify(Qt.colorEqual(findChild(avatar, "avatarBackground").color, AppSurfaceColors.scaffold(false)))
        }

        function test_theSheetOffersRemoveOnlyWithAPhoto_data() {
            return [
                { tag: "no photo", base64: "", url: "", pending: false, remove: false },
                { tag: "stored text", base64: "QQ==", url: "", pending: false, remove: true },
                { tag: "address", base64: "", url: "https://photos.invalid/7.jpg", pending: false, remove: true },
                { tag: "pending bytes", base64: "", url: "", pending: true, remove: true },
            ]
        }
        function test_theSheetOffersRemoveOnlyWithAPhoto(data) {
            picker.photoBase64 = data.base64
            picker.photoUrl = data.url
            picker.pendingBytes = data.pending ? ppm(4, 0, 0, 255) : null
            compare(picker.hasPhoto, data.remove)
            const presentation = opened(picker._openActions())
            verify(findChild(presentation, "profilePhotoSheetTitle").text.length > 0)
            verify(findChild(presentation, "profilePhotoChooseButton").visible)
            compare(findChild(presentation, "profilePhotoRemoveButton").visible, data.remove)
            mouseClick(findChild(presentation, "profilePhotoCancelButton"))
            closed(presentation)
            compare(host.removed, 0)
            compare(host.chosen.length, 0)
            verify(!picker.fileDialog.visible)
        }

        function test_removeCallsTheHostAtOnce() {
            picker.photoBase64 = host.storedPhoto
            const presentation = opened(picker._openActions())
            mouseClick(findChild(presentation, "profilePhotoRemoveButton"))
            closed(presentation)
            compare(host.removed, 1)
        }

        function test_chooseOpensTheFileDialogForImages() {
            const presentation = opened(picker._openActions())
            mouseClick(findChild(presentation, "profilePhotoChooseButton"))
            closed(presentation)
            tryCompare(picker.fileDialog, "visible", true)
            verify(picker.fileDialog.nameFilters[0].indexOf("*.jpg") >= 0)
            picker.fileDialog.reject()
            tryCompare(picker.fileDialog, "visible", false)
            compare(host.chosen.length, 0)
            verify(!picker.busy)
        }

        // The action sheets shown over the window (popups sit in its overlay).
        function shownSheets() {
            const found = []
            function walk(item) {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i]
                    if (child.objectName === "profilePhotoActionSheet" && child.visible)
                        found.push(child)
                    walk(child)
                }
            }
            walk(host.Window.window.contentItem)
            return found
        }
        function dismissShownSheet() {
            const sheets = shownSheets()
            compare(sheets.length, 1)
            verify(AppPopupRoute.pop(sheets[0]))
            tryVerify(() => shownSheets().length === 0)
        }

        function test_aTapOrReturnOpensTheSheetOnlyWhenEditable() {
            picker.editable = false
            verify(!findChild(picker, "profilePhotoBadge").visible)
            compare(picker._openActions(), null)
            mouseClick(picker)
            picker.forceActiveFocus()
            keyClick(Qt.Key_Return)
            wait(0)
            compare(shownSheets().length, 0)

            picker.editable = true
            verify(findChild(picker, "profilePhotoBadge").visible)
            mouseClick(picker)
            tryVerify(() => shownSheets().length === 1)
            dismissShownSheet()
            picker.forceActiveFocus()
            keyClick(Qt.Key_Return)
            tryVerify(() => shownSheets().length === 1)
            dismissShownSheet()
            compare(host.removed, 0)
            verify(!picker.fileDialog.visible)
        }

        function test_aBusyPickerCoversTheAvatarAndOpensNothing() {
            picker.controller.busy = true
            verify(findChild(picker, "profilePhotoBusyCover").visible)
            compare(picker._openActions(), null)
            mouseClick(picker)
            wait(0)
            compare(shownSheets().length, 0)
            picker.controller.busy = false
            verify(!findChild(picker, "profilePhotoBusyCover").visible)
        }
    }
}
