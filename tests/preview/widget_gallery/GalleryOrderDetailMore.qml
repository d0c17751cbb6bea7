import QtQuick
import Quorvalin

// The "More" state of GalleryOrderDetail.
GalleryOrderDetail {
    form: "More"
}
