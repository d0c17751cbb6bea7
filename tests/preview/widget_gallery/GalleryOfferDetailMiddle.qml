import QtQuick
import Quorvalin

// GalleryOfferDetail scrolled to its data sections.
GalleryOfferDetail {
    scroll: 700
}
