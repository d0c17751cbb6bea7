import QtQuick
import QtQuick.Controls
import Quorvalin

// The popup of MosaroModalPresentation over the whole window. As a phone sheet it is a bottom
// sheet, or a right-hand side sheet in the phone landscape rail, chosen again whenever the window
// changes, with the same content item; otherwise a centred dialog. Made by
// MosaroModalPresentation, which decides phoneSheet once when it shows.
Popup {
    id: popup

    // The content: a component, or the QML file at contentUrl made with contentProperties.
    property Component contentComponent: null
    property url contentUrl
    property var contentProperties: ({})
    property bool isDark: false
    property bool phoneSheet: false
    readonly property AppPopupPresentation presentation: presentationItem
    property Item content: null

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property real windowWidth: parent ? parent.width : 0
    readonly property real windowHeight: parent ? parent.height : 0
    readonly property bool sideForm: phoneSheet && MosaroModalPresentation.phoneSheetIsSideFor(windowWidth, windowHeight)
    readonly property bool bottomForm: phoneSheet && !sideForm
    // 0 hidden, 1 shown; the enter and exit transitions run it.
    property real progress: 0
    property bool closing: false

    function closeOnce() {
        if (closing)
            return
        closing = true
        close()
    }

    function holderOfForm() {
        return !phoneSheet ? dialogHolder : sideForm ? sideHolder : bottomHolder
    }

    objectName: "mosaroModalPresentation"
    x: 0
    y: 0
    width: windowWidth
    height: windowHeight
    padding: 0
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    background: null
    Overlay.modal: Item {}

    enter: Transition {
        NumberAnimation { property: "progress"; from: 0; to: 1; duration: 200; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "progress"; from: 1; to: 0; duration: 200; easing.type: Easing.InCubic }
    }

    onAboutToHide: {
        closing = true
        presentationItem.dismiss()
    }
    onSideFormChanged: {
        if (content)
            content.parent = holderOfForm()
    }

    Component.onCompleted: {
        const component = contentComponent ? contentComponent : Qt.createComponent(contentUrl)
        content = component.createObject(holderOfForm(), contentProperties)
        if (!content) {
            console.warn("The panel's content could not be made: " + component.errorString())
            return
        }
        content.width = Qt.binding(() => popup.content && popup.content.parent ? popup.content.parent.width : 0)
        content.height = Qt.binding(() => Math.min(popup.content.implicitHeight, presentationItem.maxContentHeight))
    }

    contentItem: AppPopupPresentation {
        id: presentationItem

        isSideSheet: popup.sideForm
        // The side sheet scrolls its content; the others stay as high as the window allows.
        maxContentHeight: popup.sideForm ? Infinity
                        : popup.bottomForm ? Math.max(0, popup.windowHeight - keyboardInset - 29 - (bottomSafeArea + 28) - 48)
                        : Math.max(0, popup.windowHeight - 48 - 44)
        onEnded: popup.closeOnce()

        Rectangle {
            objectName: "mosaroScrim"
            anchors.fill: parent
            color: MosaroModalPresentation.scrimColor(popup.isDark, popup.phoneSheet)
            opacity: popup.progress

            MouseArea {
                anchors.fill: parent
                onClicked: presentationItem.dismiss()
            }
        }

        // The dialog: centred, at most 420 wide (the window less 56 below 600).
        Rectangle {
            objectName: "mosaroDialog"
            visible: !popup.phoneSheet
            anchors.centerIn: parent
            width: Math.min(MosaroModalPresentation.dialogMaxWidthFor(popup.windowWidth), popup.windowWidth)
            height: dialogHolder.height + 44
            color: AppSurfaceColors.dialog(popup.isDark)
            radius: 18
            opacity: popup.progress
            scale: 0.96 + 0.04 * popup.progress

            MouseArea { anchors.fill: parent }
            Item {
                id: dialogHolder
                x: 22
                y: 22
                width: parent.width - 44
                height: popup.content && !popup.phoneSheet ? popup.content.height : 0
            }
        }

        // The side sheet: full height at the right edge, its content scrolling.
        Rectangle {
            objectName: "mosaroSideSheet"
            visible: popup.sideForm
            width: MosaroModalPresentation.sideSheetWidthFor(popup.windowWidth)
            height: parent.height
            x: parent.width - width * popup.progress
            color: AppSurfaceColors.sheet(popup.isDark)
            radius: 18
            clip: true

            Rectangle {
                anchors.right: parent.right
                width: parent.radius
                height: parent.height
                color: parent.color
            }
            MouseArea { anchors.fill: parent }
            Flickable {
                anchors.fill: parent
                contentWidth: width
                contentHeight: sideHolder.height + 20 + presentationItem.keyboardInset + 48
                boundsBehavior: Flickable.DragAndOvershootBounds
                Item {
                    id: sideHolder
                    x: 20
                    y: 20
                    width: parent.width - 40
                    height: popup.content && popup.sideForm ? popup.content.height : 0
                }
            }
        }

        // The bottom sheet: as high as its content, over the keyboard, dragged down to dismiss.
        Item {
            objectName: "mosaroBottomSheet"
            visible: popup.bottomForm
            width: parent.width
            height: sheet.height + presentationItem.keyboardInset
            y: parent.height - height * popup.progress

            Rectangle {
                id: sheet
                objectName: "mosaroBottomSheetSurface"
                width: parent.width
                height: 29 + bottomHolder.height + presentationItem.bottomSafeArea + 28
                color: AppSurfaceColors.sheet(popup.isDark)
                radius: 24
                transform: Translate {
                    y: drag.offset
                    Behavior on y {
                        enabled: !drag.dragging
                        NumberAnimation { duration: 180; easing.type: Easing.OutCubic }
                    }
                }

                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: parent.radius
                    color: parent.color
                }
                AppSheetDragDismiss { id: drag }
                // The whole sheet takes vertical drags; the content's own controls come first.
                MouseArea {
                    objectName: "mosaroSheetDragArea"
                    anchors.fill: parent
                    onPressed: (mouse) => drag.press(mapToItem(null, mouse.x, mouse.y).y)
                    onPositionChanged: (mouse) => drag.move(mapToItem(null, mouse.x, mouse.y).y)
                    onReleased: {
                        if (drag.release())
                            presentationItem.dismiss()
                    }
                    onCanceled: drag.cancel()
                }
                Rectangle {
                    objectName: "mosaroSheetHandle"
                    y: 10
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 40
                    height: 5
                    radius: 3
                    color: popup.colors.borderStrong
                }
                Item {
                    id: bottomHolder
                    x: 20
                    y: 29
                    width: parent.width - 40
                    height: popup.content && popup.bottomForm ? popup.content.height : 0
                }
            }
            Rectangle {
                objectName: "keyboardFiller"
                y: sheet.height
                width: parent.width
                height: presentationItem.keyboardInset
                color: AppSurfaceColors.sheet(popup.isDark)
            }
        }
    }
}
