import QtQuick
import Quorvalin

// The "Choices" panel of GallerySheets, open.
GallerySheets {
    form: "Choices"
}
