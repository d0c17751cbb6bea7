import QtQuick
import Quorvalin

// The image crop editor in its two uses, on generated pictures: the round user photo and the
// wide company logo. Side by side when there is room, else one above the other.
Item {
    id: gallery

    property bool dark: false

    implicitHeight: column.implicitHeight + 32

    // A binary PPM: a sky-to-sunset gradient with a sun and hills, like a photo.
    function photoPpm(width, height) {
        var header = "P6\n" + width + " " + height + "\n255\n"
        var buffer = new ArrayBuffer(header.length + width * height * 3)
        var bytes = new Uint8Array(buffer)
        for (var i = 0; i < header.length; ++i)
            bytes[i] = header.charCodeAt(i)
        var at = header.length
        for (var y = 0; y < height; ++y) {
            for (var x = 0; x < width; ++x) {
                var t = y / height
                var r = 40 + 200 * t, g = 90 + 80 * t, b = 200 - 120 * t
                var dx = x - width * 0.62, dy = y - height * 0.38
                if (dx * dx + dy * dy < (height * 0.14) * (height * 0.14)) {
                    r = 255; g = 214; b = 92
                }
                var hill = height * (0.72 + 0.08 * Math.sin(x / width * 6.3))
                if (y > hill) {
                    r = 34 + 20 * Math.sin(x / 17); g = 110 + 30 * t; b = 70
                }
                bytes[at++] = r
                bytes[at++] = g
                bytes[at++] = b
            }
        }
        return buffer
    }

    // A wide logo: a blue mark and three grey bars on white.
    function logoPpm(width, height) {
        var header = "P6\n" + width + " " + height + "\n255\n"
        var buffer = new ArrayBuffer(header.length + width * height * 3)
        var bytes = new Uint8Array(buffer)
        for (var i = 0; i < header.length; ++i)
            bytes[i] = header.charCodeAt(i)
        var at = header.length
        for (var y = 0; y < height; ++y) {
            for (var x = 0; x < width; ++x) {
                var r = 255, g = 255, b = 255
                var dx = x - height * 0.5, dy = y - height * 0.5
                if (dx * dx + dy * dy < (height * 0.34) * (height * 0.34)) {
                    r = 29; g = 92; b = 224
                } else if (x > height && x < width - height * 0.3) {
                    var row = Math.floor((y - height * 0.25) / (height * 0.18))
                    var inRow = (y - height * 0.25) - row * height * 0.18
                    if (row >= 0 && row < 3 && inRow < height * 0.1 && x < width - row * height * 0.6 - height * 0.3) {
                        r = 70; g = 78; b = 96
                    }
                }
                bytes[at++] = r
                bytes[at++] = g
                bytes[at++] = b
            }
        }
        return buffer
    }

    Column {
        id: column
        x: 16
        y: 16
        width: gallery.width - 32
        spacing: 16

        Text {
            text: "Image crop editor"
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: AppUiColorConstants.textPrimary(gallery.dark)
        }

        Flow {
            width: parent.width
            spacing: 16

            Repeater {
                model: [
                    { caption: "User photo (circle, 512 × 512)", logo: false },
                    { caption: "Company logo (480 × 216)", logo: true }
                ]
                delegate: Column {
                    required property var modelData
                    spacing: 8

                    Text {
                        text: modelData.caption
                        font.pixelSize: 13
                        color: AppUiColorConstants.textMuted(gallery.dark)
                    }
                    Rectangle {
                        width: gallery.width >= 840 ? (gallery.width - 64) / 2 : gallery.width - 32
                        height: gallery.width >= 840 ? 640 : 370
                        radius: 0
                        clip: true
                        color: "transparent"
                        border.width: 1
                        border.color: AppUiColorConstants.textMuted(gallery.dark)

                        // The editor keeps the viewport of its first layout: it starts once
                        // the gallery has its width.
                        Loader {
                            anchors.fill: parent
                            anchors.margins: 1
                            active: parent.width > 100
                            sourceComponent: ImageCropEditorPage {
                            isDark: gallery.dark
                            sourceBytes: modelData.logo ? gallery.logoPpm(900, 300) : gallery.photoPpm(640, 480)
                            config: modelData.logo ? ImageCropEditorPresets.companyLogoConfig()
                                                   : ImageCropEditorPresets.userProfilePhotoConfig()
                            labels: modelData.logo ? ImageCropEditorPresets.companyLogoLabels()
                                                   : ImageCropEditorPresets.userProfilePhotoLabels()
                            }
                        }
                        // The border above the page, which is opaque.
                        Rectangle {
                            anchors.fill: parent
                            color: "transparent"
                            border.width: 1
                            border.color: AppUiColorConstants.textMuted(gallery.dark)
                        }
                    }
                }
            }
        }
    }
}
