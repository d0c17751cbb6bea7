import QtQuick
import Quorvalin

// GalleryOfferDetail scrolled to the end of its list: the history and the action area.
GalleryOfferDetail {
    scroll: -1
}
