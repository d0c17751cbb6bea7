import QtQuick
import Quorvalin

// Wraps a scrolling list and shows a round button at its bottom-right corner once the list is
// scrolled down more than 128 px; the button scrolls it smoothly back to the top. childBuilder
// makes the list (its root a Flickable or ListView, whose position the overlay follows);
// buttonBuilder may make the caller's own button, which calls the overlay's _scrollToTop.
Item {
    id: root

    property Component childBuilder
    property Component buttonBuilder: null
    property bool isDark: false
    property real bottomSafeInset: 0

    readonly property Flickable _scrollController: childLoader.item && typeof childLoader.item.flicking === "boolean"
                                                    ? childLoader.item : null
    property bool buttonVisible: false

    function _offset() {
        const c = _scrollController
        return c.contentY - (c.originY - c.topMargin)
    }
    function _onScroll() {
        if (!_scrollController)
            return
        const shows = ScrollToTopConstants.showsButton(_offset())
        if (shows !== buttonVisible)
            buttonVisible = shows
    }
    function _scrollToTop() {
        const c = _scrollController
        if (!c)
            return
        scrollAnimation.stop()
        c.cancelFlick()
        scrollAnimation.target = c
        scrollAnimation.from = c.contentY
        scrollAnimation.to = c.originY - c.topMargin
        scrollAnimation.start()
    }

    Loader {
        id: childLoader
        anchors.fill: parent
        sourceComponent: root.childBuilder
        onLoaded: root._onScroll()
    }

    Connections {
        target: root._scrollController
        function onContentYChanged() { root._onScroll() }
        function onOriginYChanged() { root._onScroll() }
    }

    NumberAnimation {
        id: scrollAnimation
        property: "contentY"
        duration: ScrollToTopConstants.scrollToTopMs
        easing.type: Easing.OutCubic
    }

    Item {
        id: buttonHolder
        objectName: "scrollToTopHolder"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: ScrollToTopConstants.edgeGap
        anchors.bottomMargin: ScrollToTopConstants.bottomGap(root.bottomSafeInset)
        width: buttonLoader.implicitWidth
        height: buttonLoader.implicitHeight
        // Hidden, it takes no pointer events.
        enabled: root.buttonVisible
        opacity: ScrollToTopConstants.buttonOpacity(root.buttonVisible)
        scale: ScrollToTopConstants.buttonScale(root.buttonVisible)
        Behavior on opacity { NumberAnimation { duration: ScrollToTopConstants.fadeMs } }
        Behavior on scale { NumberAnimation { duration: ScrollToTopConstants.fadeMs } }

        Loader {
            id: buttonLoader
            anchors.fill: parent
            sourceComponent: root.buttonBuilder !== null ? root.buttonBuilder : defaultButton
        }
    }

    Component {
        id: defaultButton
        AppScrollToTopButton {
            objectName: "defaultScrollToTopButton"
            isDark: root.isDark
            pressAction: root._scrollToTop
        }
    }
}
