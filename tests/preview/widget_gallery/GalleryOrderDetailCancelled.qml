import QtQuick
import Quorvalin

// The "Cancelled" state of GalleryOrderDetail.
GalleryOrderDetail {
    form: "Cancelled"
}
