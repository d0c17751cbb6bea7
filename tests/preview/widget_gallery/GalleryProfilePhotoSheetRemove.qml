import QtQuick
import Quorvalin

// The profile photo's action sheet with a photo: choose, remove and cancel.
GalleryProfilePhoto {
    sheet: "remove"
}
