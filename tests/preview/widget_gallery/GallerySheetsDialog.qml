import QtQuick
import Quorvalin

// The "Dialog" panel of GallerySheets, open.
GallerySheets {
    form: "Dialog"
}
