import QtQuick
import QtQuick.Controls
import QtTest
import Quorvalin
import QuorvalinTest

// The crop editor on a navigator: loading, panning and zooming, confirming, and the failures
// that keep it open.
Item {
    id: rootView
    width: 800
    height: 700

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item { objectName: "cropTestHome" }
        // Animations wait on the virtual clock here: a page popped with a transition would stay
        // on screen, above the next test's page.
        pushEnter: Transition {}
        pushExit: Transition {}
        popEnter: Transition {}
        popExit: Transition {}
    }

    Component {
        id: editorComponent
        ImageCropEditorPage {}
    }

    SignalSpy {
        id: finishedSpy
        signalName: "finished"
    }

    TestCase {
        name: "ImageCropEditor"
        when: windowShown

        // A PPM picture in four quadrants: red, green / blue, yellow.
        function quadrantsPpm(width, height) {
            var header = "P6\n" + width + " " + height + "\n255\n"
            var buffer = new ArrayBuffer(header.length + width * height * 3)
            var bytes = new Uint8Array(buffer)
            for (var i = 0; i < header.length; ++i)
                bytes[i] = header.charCodeAt(i)
            var at = header.length
            for (var y = 0; y < height; ++y) {
                for (var x = 0; x < width; ++x) {
                    var right = x >= width / 2
                    var bottom = y >= height / 2
                    bytes[at++] = right === bottom ? 255 : 0
                    bytes[at++] = right ? 255 : 0
                    bytes[at++] = bottom && !right ? 255 : 0
                }
            }
            return buffer
        }

        function initTestCase() {
            NavigationService.navigator = rootView
            ErrorTestDriver.useVirtualClock()
        }

        function init() {
            ErrorTestDriver.setSession(true, true, false)
        }

        function cleanup() {
            var dialogs = ErrorTestDriver.shownViews("appErrorDialog")
            for (var i = 0; i < dialogs.length; ++i)
                dialogs[i].close()
            tryCompare(AppErrorHandler, "isDialogOpen", false)
            ErrorTestDriver.advance(5000)
            tryVerify(function() { return ErrorTestDriver.shownViews("appSnackBar").length === 0 })
            stack.pop(null, StackView.Immediate)
            finishedSpy.clear()
        }

        function openEditor(source, logo) {
            var page = stack.push(editorComponent, {
                                      sourceBytes: source,
                                      config: logo ? ImageCropEditorPresets.companyLogoConfig()
                                                   : ImageCropEditorPresets.userProfilePhotoConfig(),
                                      labels: logo ? ImageCropEditorPresets.companyLogoLabels()
                                                   : ImageCropEditorPresets.userProfilePhotoLabels()
                                  }, StackView.Immediate)
            finishedSpy.target = page
            return page
        }

        function compareRect(actual, expected) {
            fuzzyCompare(actual.x, expected.x, 1e-9)
            fuzzyCompare(actual.y, expected.y, 1e-9)
            fuzzyCompare(actual.width, expected.width, 1e-9)
            fuzzyCompare(actual.height, expected.height, 1e-9)
        }

        function framed(page) {
            tryCompare(page, "loading", false)
            tryCompare(page.controller, "viewportReady", true)
            return findChild(page, "imageCropArea")
        }

        function test_theEditorLoadsThenFramesTheImageUnderItsTitleHintAndButton() {
            var page = openEditor(quadrantsPpm(400, 300), false)
            // A decode that is done before the page awaits it ends the loading at once.
            if (page.loading)
                verify(findChild(page, "imageCropLoading").visible)
            var area = framed(page)
            var frame = page.controller.computeCropRect(Qt.size(area.width, area.height))
            compareRect(page.lastFrame, frame)
            compareRect(findChild(page, "imageCropOverlay").frameRect, frame)
            compare(findChild(page, "imageCropOverlay").frameShape, ImageCropFrameShape.Circle)
            verify(findChild(page, "imageCropImage").visible)
            verify(!findChild(page, "imageCropAreaProgress").visible)
            compare(findChild(page, "headerTitle").text, "Adjust Photo")
            compare(findChild(page, "imageCropHint").text, "Pinch to zoom and drag to position your photo inside the circle.")
            compare(findChild(page, "imageCropConfirm").text, "Use Photo")
            // The 400 x 300 image's height just covers the circle.
            fuzzyCompare(page.controller.scale, frame.height / 300, 1e-9)
        }

        function test_draggingPansAndTheWheelZoomsBetweenTheLimits() {
            var page = openEditor(quadrantsPpm(300, 300), true)
            var area = framed(page)
            var before = page.controller.matrix.m14
            mouseDrag(area, area.width / 2, area.height / 2, 120, 0)
            tryVerify(function() { return page.controller.matrix.m14 > before + 60 })
            verify(page.controller.matrix.m14 <= before + 120.5)

            for (var i = 0; i < 30; ++i)
                mouseWheel(area, area.width / 2, area.height / 2, 0, 120)
            fuzzyCompare(page.controller.scale, page.controller.maximumScale, 1e-9)
            fuzzyCompare(page.controller.maximumScale, 4 * page.controller.baseScale, 1e-9)
            for (var j = 0; j < 60; ++j)
                mouseWheel(area, area.width / 3, area.height / 3, 0, -120)
            fuzzyCompare(page.controller.scale, page.controller.minimumScale, 1e-9)
        }

        function test_confirmingSaysPleaseWaitThenClosesWithTheJpeg() {
            var page = openEditor(quadrantsPpm(600, 400), false)
            framed(page)
            var button = findChild(page, "imageCropConfirm")
            // The export runs on a worker and may end before the click returns on a busy
            // machine: record what the button showed while it ran instead of looking afterwards.
            var shown = []
            var record = function() { shown.push({ exporting: page.controller.exporting, text: button.text, enabled: button.enabled }) }
            button.textChanged.connect(record)
            button.enabledChanged.connect(record)
            mouseClick(button)
            finishedSpy.wait(10000)
            verify(shown.some(function(s) { return s.exporting && s.text === "Please wait..." && !s.enabled }),
                   JSON.stringify(shown))
            var bytes = new Uint8Array(finishedSpy.signalArguments[0][0])
            verify(bytes.length > 100)
            compare(bytes[0], 0xFF)
            compare(bytes[1], 0xD8)
            tryCompare(stack, "depth", 1)
        }

        function test_theBackActionClosesWithNothing() {
            var page = openEditor(quadrantsPpm(100, 100), false)
            framed(page)
            mouseClick(findChild(page, "headerBack"))
            compare(finishedSpy.count, 1)
            compare(finishedSpy.signalArguments[0][0], null)
            tryCompare(stack, "depth", 1)
        }

        function test_aFrameOffTheImageShowsTheCropErrorAndTheEditorStays() {
            var page = openEditor(quadrantsPpm(300, 200), true)
            var area = framed(page)
            page.controller.panBy(area.width * 4, 0)
            mouseClick(findChild(page, "imageCropConfirm"))
            tryVerify(function() { return ErrorTestDriver.shownViews("appSnackBar").length === 1 })
            compare(ErrorTestDriver.shownViews("appSnackBar")[0].message,
                    "Could not crop the logo. Try zooming or repositioning it.")
            verify(!page.controller.exporting)
            compare(findChild(page, "imageCropConfirm").text, "Use Logo")
            compare(stack.currentItem, page)
            compare(finishedSpy.count, 0)
        }

        // The source does not decode: the failure goes to the error dialog, the crop area keeps
        // its progress indicator, and confirming gives the crop-error message.
        function test_anUndecodableSourceReachesTheErrorHandlerAndCannotBeCropped() {
            var garbage = new ArrayBuffer(64)
            var page = openEditor(garbage, false)
            tryCompare(page, "loading", false)
            tryCompare(AppErrorHandler, "isDialogOpen", true)
            ErrorTestDriver.shownViews("appErrorDialog")[0].close()
            tryCompare(AppErrorHandler, "isDialogOpen", false)
            verify(findChild(page, "imageCropAreaProgress").visible)
            verify(!findChild(page, "imageCropImage").visible)
            mouseClick(findChild(page, "imageCropConfirm"))
            tryVerify(function() { return ErrorTestDriver.shownViews("appSnackBar").length === 1 })
            compare(ErrorTestDriver.shownViews("appSnackBar")[0].message,
                    "Could not crop the photo. Try zooming or repositioning it.")
            compare(stack.currentItem, page)
        }
    }
}
