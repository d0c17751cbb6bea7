import QtQuick
import Quorvalin

// The "Picker" state of GalleryOfferDetail.
GalleryOfferDetail {
    form: "Picker"
}
