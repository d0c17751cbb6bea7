import QtQuick
import Quorvalin

// The "NoResults" state of GalleryOrdersList.
GalleryOrdersList {
    form: "NoResults"
}
