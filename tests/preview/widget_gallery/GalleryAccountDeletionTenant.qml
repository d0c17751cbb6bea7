import QtQuick
import Quorvalin

// The account deletion gallery with the "Tenant" dialog open.
GalleryAccountDeletion {
    dialog: "Tenant"
}
