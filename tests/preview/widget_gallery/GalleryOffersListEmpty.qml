import QtQuick
import Quorvalin

// The "Empty" state of GalleryOffersList.
GalleryOffersList {
    form: "Empty"
}
