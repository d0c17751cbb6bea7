import QtQuick
import Quorvalin

// The "MosaroConfirm" panel of GallerySheets, open.
GallerySheets {
    form: "MosaroConfirm"
}
