import QtQuick
import Quorvalin

// The order reject sheet, its reason still missing after a first press of Reject. 1280x800 gives the side sheet, 500x850 the bottom sheet.
Item {
    id: gallery

    property bool dark: false
    readonly property var colors: MosaroColorTokens.resolve(dark)
    property var presentation: null

    implicitHeight: 400

    Text {
        x: 24
        y: 24
        text: "Order: reject"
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
            gallery.presentation = OrderDetailSheets.showRejectSheet(gallery)
            after.start()
        }
    }
    Timer {
        id: after
        interval: 300
        onTriggered: {
            const root = gallery.presentation.popup.contentItem
            const body = gallery.find(root, "orderRejectBody"); if (body) body.submit()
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
