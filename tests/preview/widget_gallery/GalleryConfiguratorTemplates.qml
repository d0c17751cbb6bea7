import QtQuick
import Quorvalin
import QuorvalinPreview

// The template chooser or editor open over the gallery page, on a fake collection: `form`
// chooses the state (the GalleryConfiguratorTemplates<Form>.qml sections set it). 1280x800 gives
// the side sheet, 420x860 the bottom sheet.
//   "" the chooser with rows for a manager; "Member" the same for a member (Close only);
//   "Empty" no templates; "Error" the list failed; "Loading" the list still loading;
//   "Editor" the editor of a new template; "Duplicate" its duplicate failure dialog.
Item {
    id: gallery

    property bool dark: false
    property string form: ""
    readonly property var colors: MosaroColorTokens.resolve(dark)
    readonly property var templates: [
        { description: "Village water tower, north field", aFull: 4, bFull: 4, hFull: 2 },
        { description: "Roof tank", aFull: 2, aHalf: true, bFull: 3, hFull: 2, hHalf: true },
        { description: "small", aFull: 1, bFull: 1, hFull: 1 },
        { description: "Fire reserve for the Weißenborn-Ackermann logistics hall, second building", aFull: 12, bFull: 8, hFull: 4 },
        { description: "", aFull: 0, aHalf: true, bFull: 2, hFull: 1 },
    ]
    property var presentation: null

    implicitHeight: 400

    Text {
        x: 24
        y: 24
        text: "Tank templates: " + (gallery.form.length > 0 ? gallery.form : "chooser")
        color: gallery.colors.textPrimary
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 22
        font.weight: Font.Bold
    }
    Rectangle {
        x: 24
        y: 72
        width: Math.min(gallery.width - 48, 480)
        height: 200
        radius: 18
        color: gallery.colors.card
        Text {
            anchors.centerIn: parent
            text: "The configurator under the sheet"
            color: gallery.colors.textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 14
        }
    }

    Timer {
        // After the page has its window.
        interval: 1
        running: true
        onTriggered: gallery.open()
    }
    Timer {
        id: afterOpen
        interval: 300
        onTriggered: gallery.advance()
    }

    function open() {
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        if (form === "Editor" || form === "Duplicate") {
            TankConfigController.aFull = 2
            TankConfigController.aHalf = true
            TankConfigController.bFull = 3
            TankConfigController.hFull = 2
            TankConfigController.hHalf = true
            presentation = PreviewFixtures.showConfiguratorTemplateEditor(gallery, form === "Duplicate" ? "duplicate" : "")
            afterOpen.start()
            return
        }
        const state = form === "Empty" ? "empty" : form === "Error" ? "error" : form === "Loading" ? "loading" : "rows"
        presentation = PreviewFixtures.showConfiguratorTemplates(gallery, state === "empty" ? [] : templates, state, form !== "Member")
    }

    function advance() {
        const sheet = presentation.popup.content
        if (form === "Duplicate") {
            sheet.session.description = "Roof tank"
            sheet.session.submit(sheet)
        }
    }
}
