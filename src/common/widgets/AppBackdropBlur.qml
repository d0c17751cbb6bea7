import QtQuick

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

    // Loaded by URL, not as an inline component: the type loader resolves a file's imports
    // with the file, and the effects module should load only when a bar is first shown.
    Loader {
        anchors.fill: parent
        active: blur.drawn && blur.visible
        Component.onCompleted: setSource(Qt.resolvedUrl("AppBackdropBlurLayer.qml"), { blur: blur })
    }
}
