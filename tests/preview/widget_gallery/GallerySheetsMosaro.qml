import QtQuick
import Quorvalin

// The "Mosaro" panel of GallerySheets, open.
GallerySheets {
    form: "Mosaro"
}
