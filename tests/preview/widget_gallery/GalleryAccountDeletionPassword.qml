import QtQuick
import Quorvalin

// The account deletion gallery with the "Password" dialog open.
GalleryAccountDeletion {
    dialog: "Password"
}
