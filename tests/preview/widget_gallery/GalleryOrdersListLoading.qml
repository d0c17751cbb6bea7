import QtQuick
import Quorvalin

// The "Loading" state of GalleryOrdersList.
GalleryOrdersList {
    form: "Loading"
}
