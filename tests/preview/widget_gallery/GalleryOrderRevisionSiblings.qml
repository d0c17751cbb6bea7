import QtQuick
import Quorvalin

// The revision siblings sheet with the second order ticked. 1280x800 gives the side sheet, 390x844 the bottom sheet.
Item {
    id: gallery

    property bool dark: false
    readonly property var colors: MosaroColorTokens.resolve(dark)
    property var presentation: null

    implicitHeight: 400

    Text {
        x: 24
        y: 24
        text: "Order revision: siblings"
        color: gallery.colors.textPrimary
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 22
        font.weight: Font.Bold
    }

    Timer {
        interval: 1
        running: true
        onTriggered: {
            AppSettings.themeMode = gallery.dark ? AppSettings.Dark : AppSettings.Light
            gallery.presentation = OrderRevisionSiblingsSheets.show(gallery, [
                { id: "o-1", label: "T-1042-1 · 3017 · 24 m³" },
                { id: "o-2", label: "T-1042-2 · 3018 · 24 m³" },
                { id: "o-3", label: "T-1042-3 · 3019 (Rev.1) · 24,5 m³" }
            ])
            after.start()
        }
    }
    Timer {
        id: after
        interval: 300
        onTriggered: {
            const sheet = gallery.find(gallery.presentation.popup.contentItem, "orderRevisionSiblingsSheet")
            if (sheet)
                sheet.toggle("o-2")
        }
    }

    function find(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = find(item.children[i], name)
            if (found)
                return found
        }
        return null
    }
}
