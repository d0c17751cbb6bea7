import QtQuick
import Quorvalin

// The "Production" state of GalleryOrderDetail.
GalleryOrderDetail {
    form: "Production"
}
