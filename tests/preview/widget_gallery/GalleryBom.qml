import QtQuick
import Quorvalin
import QuorvalinPreview

// The bill-of-materials page filling the window, for a manager, on a 3 × 2.5 × 2.5 galvanised
// tank (half modules along B and on top). The variants set `member` (null: nobody signed in,
// the refusal), `showZeroLines` and `scrollToEnd` (the end of the list: the footer).
Item {
    id: gallery

    property bool dark: false
    property var member: ({ isManager: true })
    property bool showZeroLines: false
    property bool scrollToEnd: false
    property Item page: null

    implicitHeight: Window.height

    Component {
        id: pageComponent
        BomAndCostPage {}
    }

    Component.onCompleted: {
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        PreviewFixtures.signInMember(member)
        TankConfigController.aFull = 3
        TankConfigController.bFull = 2
        TankConfigController.hFull = 2
        TankConfigController.aHalf = false
        TankConfigController.bHalf = true
        TankConfigController.hHalf = true
        TankConfigController.isStainless = false
        TankConfigController.isOfficial = true
        page = pageComponent.createObject(gallery, { width: Qt.binding(() => gallery.width),
                                                     height: Qt.binding(() => gallery.height) })
        page.model.showZeroLines = showZeroLines
        if (scrollToEnd)
            scrollTimer.start()
    }

    Timer {
        id: scrollTimer
        // After the list has its height.
        interval: 300
        onTriggered: {
            const flick = gallery.page.scrollView
            if (flick)
                flick.contentY = Math.max(0, flick.contentHeight - flick.height)
        }
    }
}
