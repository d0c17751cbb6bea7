import QtQuick
import Qt5Compat.GraphicalEffects

// The one place that blurs what lies behind a glass surface: sourceRect of source (in the
// source's coordinates), Gaussian with the given sigma, edges clamped. The software renderer
// (tests, the offscreen platform) cannot run shaders: there it draws nothing.
Item {
    id: blur

    property Item source: null
    property rect sourceRect: Qt.rect(0, 0, width, height)
    property real sigma: 5
    readonly property bool drawn: source !== null && GraphicsInfo.api !== GraphicsInfo.Software

    Loader {
        anchors.fill: parent
        active: blur.drawn
        sourceComponent: Item {
            ShaderEffectSource {
                id: behind
                anchors.fill: parent
                sourceItem: blur.source
                sourceRect: blur.sourceRect
                hideSource: false
                live: true
                visible: false
            }
            // Radius three sigmas; without a transparent border the edges are clamped.
            GaussianBlur {
                anchors.fill: parent
                source: behind
                deviation: blur.sigma
                radius: Math.ceil(3 * blur.sigma)
                samples: 2 * Math.ceil(3 * blur.sigma) + 1
                transparentBorder: false
            }
        }
    }
}
