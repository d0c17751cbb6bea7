import QtQuick
import Quorvalin
import QuorvalinPreview

// The discount request create sheet open over the gallery page, on fake members: `form`
// chooses its state ("" two managers, "NoManager" nobody to ask, "Loading" the managers still
// loading). 1280x800 gives the side sheet, 390x844 the bottom sheet.
Item {
    id: gallery

    property bool dark: false
    property string form: ""
    readonly property var colors: MosaroColorTokens.resolve(dark)
    readonly property var members: form === "NoManager"
        ? [{ id: "u1", name: "Selin Karaca", createQuotes: true }, { id: "u2", name: "Mehmet Yılmaz", createQuotes: true }]
        : [{ id: "u1", name: "Selin Karaca", createQuotes: true },
           { id: "boss", name: "Hakan Akyol", email: "hakan@akyol-tank.com.tr", isManager: true },
           { id: "m2", name: "Johanna Weißenborn-Ackermann von Hohenstein-Lichtenfels", email: "johanna.weissenborn-ackermann@akyol-tank.com.tr", isManager: true },
           { id: "root", name: "Kurucu", isRoot: true }]
    property var presentation: null

    implicitHeight: 400

    Text {
        x: 24
        y: 24
        text: "Discount request: " + (gallery.form.length > 0 ? gallery.form : "create")
        color: gallery.colors.textPrimary
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 22
        font.weight: Font.Bold
    }

    Timer {
        // After the page has its window.
        interval: 1
        running: true
        onTriggered: {
            AppSettings.themeMode = gallery.dark ? AppSettings.Dark : AppSettings.Light
            gallery.presentation = PreviewFixtures.showDiscountRequestCreate(gallery, gallery.members, "u1", gallery.form === "Loading")
        }
    }
}
