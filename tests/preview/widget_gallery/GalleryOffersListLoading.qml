import QtQuick
import Quorvalin

// The "Loading" state of GalleryOffersList.
GalleryOffersList {
    form: "Loading"
}
