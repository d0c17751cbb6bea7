import QtQuick
import Quorvalin

// The account deletion gallery with the "Personal" dialog open.
GalleryAccountDeletion {
    dialog: "Personal"
}
