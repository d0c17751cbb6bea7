import QtQuick
import Quorvalin

// The "NoResults" state of GalleryOffersList.
GalleryOffersList {
    form: "NoResults"
}
