import QtQuick
import Qt5Compat.GraphicalEffects

// The one place that blurs what lies behind a glass surface: sourceRect of source (in the
// source's coordinates), Gaussian with the given sigma, edges clamped. The software renderer
// (tests, the offscreen platform) cannot run shaders: there it draws nothing.
//
// The blur runs at half resolution with half the sigma and is drawn scaled up: a sigma-5 blur
// has no detail that half the pixels cannot hold, and it costs an eighth (a quarter of the
// pixels, about half the samples each), which keeps scrolling under several bars smooth on
// software GPUs.
Item {
    id: blur

    property Item source: null
    property rect sourceRect: Qt.rect(0, 0, width, height)
    property real sigma: 5
    readonly property bool drawn: source !== null && GraphicsInfo.api !== GraphicsInfo.Software

    readonly property real scaleDown: 2
    readonly property real reducedSigma: sigma / scaleDown
    readonly property int reducedWidth: Math.max(1, Math.ceil(width / scaleDown))
    readonly property int reducedHeight: Math.max(1, Math.ceil(height / scaleDown))

    Loader {
        anchors.fill: parent
        active: blur.drawn
        sourceComponent: Item {
            ShaderEffectSource {
                id: behind
                width: blur.reducedWidth
                height: blur.reducedHeight
                sourceItem: blur.source
                sourceRect: blur.sourceRect
                textureSize: Qt.size(blur.reducedWidth, blur.reducedHeight)
                smooth: true
                hideSource: false
                live: true
                visible: false
            }
            // Blurred into a layer at the reduced size; the layer is drawn scaled to the full
            // size with linear filtering. Radius three sigmas; without a transparent border the
            // edges are clamped.
            Item {
                width: blur.reducedWidth
                height: blur.reducedHeight
                transform: Scale {
                    xScale: blur.width / blur.reducedWidth
                    yScale: blur.height / blur.reducedHeight
                }
                layer.enabled: true
                layer.smooth: true
                GaussianBlur {
                    anchors.fill: parent
                    source: behind
                    deviation: blur.reducedSigma
                    radius: Math.ceil(3 * blur.reducedSigma)
                    samples: 2 * Math.ceil(3 * blur.reducedSigma) + 1
                    transparentBorder: false
                }
            }
        }
    }
}
