import QtQuick
import Quorvalin

// The "ConfirmPrimary" panel of GallerySheets, open.
GallerySheets {
    form: "ConfirmPrimary"
}
