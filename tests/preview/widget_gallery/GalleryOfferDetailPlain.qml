import QtQuick
import Quorvalin

// The "Plain" state of GalleryOfferDetail.
GalleryOfferDetail {
    form: "Plain"
}
