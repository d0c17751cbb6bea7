import QtQuick
import Quorvalin

// The scrolling body of a sign-in screen around one content item (`body`): padded clear of the
// safe areas, centred while the keyboard is closed when asked or in two columns, at the top
// centre otherwise. A short form keeps its place on a tall window through the minimum content
// height. It always scrolls with overshoot; a drag puts the keyboard away.
Flickable {
    id: root

    default property Item body: null
    property bool centring: false
    property bool twoColumns: false
    // The safe areas above and below (the page's bars included).
    property real safeTop: 0
    property real safeBottom: 0
    // The on-screen keyboard's height; none on the desktop.
    property real keyboardInset: 0

    readonly property var padding: AuthFormLayoutRules.scrollPadding(
                                        AppUiLayoutConstants.edgeInsets(0, safeTop, 0, safeBottom), centring, twoColumns)
    readonly property bool centred: AuthFormLayoutRules.centresContent(keyboardInset, centring, twoColumns)
    readonly property real minimumContentHeight: AuthFormLayoutRules.minimumContentHeight(height, padding, keyboardInset)
    readonly property real bodyHeight: body ? body.implicitHeight : 0

    clip: true
    boundsBehavior: Flickable.DragAndOvershootBounds
    flickableDirection: Flickable.VerticalFlick
    contentWidth: width
    contentHeight: holder.height + padding.top + padding.bottom
    onMovementStarted: Qt.inputMethod.hide()

    onBodyChanged: {
        if (body)
            body.parent = holder
    }

    Item {
        id: holder
        objectName: "authFormScrollHolder"
        x: root.padding.left
        y: root.padding.top
        width: Math.max(0, root.width - root.padding.left - root.padding.right)
        height: Math.max(root.minimumContentHeight, root.bodyHeight)
    }

    Binding {
        target: root.body
        when: root.body !== null
        property: "width"
        value: holder.width
    }
    Binding {
        target: root.body
        when: root.body !== null
        property: "height"
        value: root.bodyHeight
    }
    Binding {
        target: root.body
        when: root.body !== null
        property: "y"
        value: root.centred ? Math.max(0, (holder.height - root.bodyHeight) / 2) : 0
    }
}
