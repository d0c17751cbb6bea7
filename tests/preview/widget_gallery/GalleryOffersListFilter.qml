import QtQuick
import Quorvalin

// The "Filter" state of GalleryOffersList.
GalleryOffersList {
    form: "Filter"
}
