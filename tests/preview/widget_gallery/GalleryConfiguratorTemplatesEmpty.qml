import QtQuick
import Quorvalin

// The "Empty" state of GalleryConfiguratorTemplates.
GalleryConfiguratorTemplates {
    form: "Empty"
}
