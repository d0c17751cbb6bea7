import QtQuick
import Quorvalin

// A translucent glass bar: what lies behind it (backdrop, in backdropRect of the backdrop's
// coordinates) blurred with sigma 5, tinted with a gradient of the scaffold colour from the
// attached edge, the frost grain over it, then the bar content. The software renderer (tests)
// draws no blur; the tint and the grain still show.
Item {
    id: chrome

    property int edge: AppGlassEdge.Top
    property bool isDark: false
    // The bar content; it is laid out across the bar's width and gives the bar its height.
    property Item content: null
    property Item backdrop: null
    property rect backdropRect: Qt.rect(0, 0, width, height)

    readonly property color scaffoldColor: MosaroColorTokens.resolve(isDark).scaffold
    readonly property color upperColor: Qt.rgba(scaffoldColor.r, scaffoldColor.g, scaffoldColor.b, AppGlassOverlayGeometry.upperOpacity(edge))
    readonly property color lowerColor: Qt.rgba(scaffoldColor.r, scaffoldColor.g, scaffoldColor.b, AppGlassOverlayGeometry.lowerOpacity(edge))

    implicitHeight: content ? content.implicitHeight : 0
    implicitWidth: content ? content.implicitWidth : 0
    clip: true

    onContentChanged: {
        if (!content)
            return
        content.parent = contentSlot
        content.x = 0
        content.y = 0
        content.width = Qt.binding(() => contentSlot.width)
        content.height = Qt.binding(() => contentSlot.height)
    }

    AppBackdropBlur {
        objectName: "glassBlur"
        anchors.fill: parent
        source: chrome.backdrop
        sourceRect: chrome.backdropRect
        sigma: 5
    }

    Rectangle {
        objectName: "glassTint"
        anchors.fill: parent
        gradient: chrome.edge === AppGlassEdge.Bottom ? bottomGradient
                  : chrome.edge === AppGlassEdge.Leading ? leadingGradient : topGradient
        Gradient {
            id: topGradient
            GradientStop { position: 0; color: chrome.upperColor }
            GradientStop { position: AppGlassOverlayGeometry.upperStop(AppGlassEdge.Top); color: chrome.upperColor }
            GradientStop { position: 1; color: chrome.lowerColor }
        }
        // Drawn from the bottom edge upward.
        Gradient {
            id: bottomGradient
            GradientStop { position: 0; color: chrome.lowerColor }
            GradientStop { position: 1 - AppGlassOverlayGeometry.upperStop(AppGlassEdge.Bottom); color: chrome.upperColor }
            GradientStop { position: 1; color: chrome.upperColor }
        }
        Gradient {
            id: leadingGradient
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: chrome.upperColor }
            GradientStop { position: 1; color: chrome.lowerColor }
        }
    }

    AppFrostNoiseLayer {
        anchors.fill: parent
        isDark: chrome.isDark
    }

    Item {
        id: contentSlot
        anchors.fill: parent
    }
}
