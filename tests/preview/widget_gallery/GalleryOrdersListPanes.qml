import QtQuick
import Quorvalin

// The "Panes" state of GalleryOrdersList.
GalleryOrdersList {
    form: "Panes"
}
