import QtQuick
import Quorvalin

// The "Filter" state of GalleryOrdersList.
GalleryOrdersList {
    form: "Filter"
}
