import QtQuick
import Quorvalin

// The "Loading" state of GalleryConfiguratorTemplates.
GalleryConfiguratorTemplates {
    form: "Loading"
}
