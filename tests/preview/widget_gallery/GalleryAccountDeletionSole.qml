import QtQuick
import Quorvalin

// The account deletion gallery with the "Sole" dialog open.
GalleryAccountDeletion {
    dialog: "Sole"
}
