import QtQuick
import Quorvalin

// The "Empty" state of GalleryOrdersList.
GalleryOrdersList {
    form: "Empty"
}
