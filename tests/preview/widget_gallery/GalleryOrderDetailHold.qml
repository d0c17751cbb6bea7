import QtQuick
import Quorvalin

// The "Hold" state of GalleryOrderDetail.
GalleryOrderDetail {
    form: "Hold"
}
