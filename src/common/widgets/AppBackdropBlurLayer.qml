import QtQuick
import Qt5Compat.GraphicalEffects

// What AppBackdropBlur draws: the backdrop grabbed at the blur's reduced size, blurred into a
// layer and drawn scaled up to the full size with linear filtering. AppBackdropBlur loads it by
// URL once it is shown, so that the effects module (and the shader compiler it brings, several
// MiB) is loaded only when a glass bar first appears.
Item {
    required property AppBackdropBlur blur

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
    // Radius three sigmas; without a transparent border the edges are clamped.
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
