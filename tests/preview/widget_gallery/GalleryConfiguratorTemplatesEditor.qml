import QtQuick
import Quorvalin

// The "Editor" state of GalleryConfiguratorTemplates.
GalleryConfiguratorTemplates {
    form: "Editor"
}
