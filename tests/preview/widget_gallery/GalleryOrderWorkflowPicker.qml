import QtQuick
import Quorvalin

// The assembly date picker on 12 March 2025. 1280x800 gives the side sheet, 500x850 the bottom sheet.
Item {
    id: gallery

    property bool dark: false
    readonly property var colors: MosaroColorTokens.resolve(dark)
    property var presentation: null

    implicitHeight: 400

    Text {
        x: 24
        y: 24
        text: "Assembly date picker"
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
            gallery.presentation = AssemblyKitDatePicker.showPicker(gallery, new Date(2025, 2, 12), "Set Assembly Date")
            after.start()
        }
    }
    Timer {
        id: after
        interval: 300
        onTriggered: {
            const root = gallery.presentation.popup.contentItem
            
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
