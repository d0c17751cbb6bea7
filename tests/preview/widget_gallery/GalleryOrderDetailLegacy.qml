import QtQuick
import Quorvalin

// The "Legacy" state of GalleryOrderDetail.
GalleryOrderDetail {
    form: "Legacy"
}
