import QtQuick
import Quorvalin

// The "Member" state of GalleryConfiguratorTemplates.
GalleryConfiguratorTemplates {
    form: "Member"
}
