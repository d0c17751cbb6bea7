import QtQuick
import Quorvalin

// The "Delete" state of GalleryOfferDetail.
GalleryOfferDetail {
    form: "Delete"
}
