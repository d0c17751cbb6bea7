import QtQuick
import Quorvalin

// GalleryOfferDetailPlain scrolled to its pricing.
GalleryOfferDetail {
    form: "Plain"
    scroll: 650
}
