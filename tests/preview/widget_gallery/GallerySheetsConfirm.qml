import QtQuick
import Quorvalin

// The "Confirm" panel of GallerySheets, open.
GallerySheets {
    form: "Confirm"
}
