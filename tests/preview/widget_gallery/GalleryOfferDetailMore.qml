import QtQuick
import Quorvalin

// The "More" state of GalleryOfferDetail.
GalleryOfferDetail {
    form: "More"
}
