import QtQuick
import Quorvalin

// The "Duplicate" state of GalleryConfiguratorTemplates.
GalleryConfiguratorTemplates {
    form: "Duplicate"
}
