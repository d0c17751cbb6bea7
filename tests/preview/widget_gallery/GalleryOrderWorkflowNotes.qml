import QtQuick
import Quorvalin

// The completion notes sheet of the last production stage. 1280x800 gives the side sheet, 500x850 the bottom sheet.
Item {
    id: gallery

    property bool dark: false
    readonly property var colors: MosaroColorTokens.resolve(dark)
    property var presentation: null

    implicitHeight: 400

    Text {
        x: 24
        y: 24
        text: "Order: completion notes"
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
            gallery.presentation = OrderDetailSheets.showCompletionNotesSheet(gallery, "Assembly and delivery")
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
