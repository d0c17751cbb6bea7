import QtQuick
import Quorvalin

// The "Error" state of GalleryConfiguratorTemplates.
GalleryConfiguratorTemplates {
    form: "Error"
}
