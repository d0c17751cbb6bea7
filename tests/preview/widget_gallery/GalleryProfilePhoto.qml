import QtQuick
import QtQuick.Layouts
import Quorvalin

// Avatars with a photo, with initials and with the placeholder at two sizes; the photo picker
// read-only, editable and busy. `sheet` opens the action sheet over it: "" none, "choose" without
// a photo, "remove" with one (GalleryProfilePhotoSheet*.qml).
Item {
    id: gallery

    property bool dark: false
    property string sheet: ""
    readonly property var kit: dark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property var photo: photoPpm(160, 160)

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

    component Caption: Text {
        color: gallery.kit.colors.mutedForeground
        font: gallery.kit.typography.xs.font
    }

    ColumnLayout {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 16

        Repeater {
            model: [32, 72]
            ColumnLayout {
                id: sizeRow
                required property int modelData
                spacing: 8
                Caption { text: "Avatars, " + sizeRow.modelData }
                Flow {
                    Layout.fillWidth: true
                    spacing: 16
                    UserProfileAvatar { isDark: gallery.dark; diameter: sizeRow.modelData; displayName: "Ada Lovelace"; pendingBytes: gallery.photo }
                    UserProfileAvatar { isDark: gallery.dark; diameter: sizeRow.modelData; displayName: "sales office" }
                    UserProfileAvatar { isDark: gallery.dark; diameter: sizeRow.modelData; displayName: "istanbul ofis" }
                    UserProfileAvatar { isDark: gallery.dark; diameter: sizeRow.modelData; displayName: "x" }
                    UserProfileAvatar { isDark: gallery.dark; diameter: sizeRow.modelData; displayName: "Wolfgang Amadeus Mozart" }
                    UserProfileAvatar { isDark: gallery.dark; diameter: sizeRow.modelData; displayName: "" }
                    UserProfileAvatar {
                        isDark: gallery.dark; diameter: sizeRow.modelData; displayName: "No Photo"
                        photoUrl: "http://photos.invalid/refused.jpg"
                    }
                }
            }
        }

        Caption { text: "Picker: read-only, editable with a photo, editable without, busy" }
        Flow {
            Layout.fillWidth: true
            spacing: 28
            UserProfilePhotoPicker { isDark: gallery.dark; diameter: 96; displayName: "Ada Lovelace"; pendingBytes: gallery.photo }
            UserProfilePhotoPicker {
                id: editable
                isDark: gallery.dark; diameter: 96; displayName: "Ada Lovelace"; pendingBytes: gallery.photo; editable: true
            }
            UserProfilePhotoPicker {
                id: editableEmpty
                isDark: gallery.dark; diameter: 96; displayName: "sales office"; editable: true
            }
            UserProfilePhotoPicker {
                id: busy
                isDark: gallery.dark; diameter: 96; displayName: "Ada Lovelace"; pendingBytes: gallery.photo; editable: true
                Component.onCompleted: controller.busy = true
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: 28
            UserProfilePhotoPicker { isDark: gallery.dark; diameter: 56; displayName: "sales office"; editable: true }
            UserProfilePhotoPicker { isDark: gallery.dark; diameter: 56; displayName: ""; editable: true }
        }
    }

    Timer {
        interval: 200
        running: gallery.sheet.length > 0
        onTriggered: (gallery.sheet === "remove" ? editable : editableEmpty)._openActions()
    }
}
