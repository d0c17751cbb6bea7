import QtQuick
import Quorvalin

// The order in production scrolled to its end: the stages and the action area.
GalleryOrderDetail {
    form: "Production"
    scroll: -1
}
