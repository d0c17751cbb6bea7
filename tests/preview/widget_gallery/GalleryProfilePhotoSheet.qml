import QtQuick
import Quorvalin

// The profile photo's action sheet without a photo: choose and cancel.
GalleryProfilePhoto {
    sheet: "choose"
}
