import QtQuick
import Quorvalin

// The "Panes" state of GalleryOffersList.
GalleryOffersList {
    form: "Panes"
}
