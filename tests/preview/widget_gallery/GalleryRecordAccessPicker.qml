import QtQuick
import Quorvalin

// The "Picker" state of GalleryRecordAccess.
GalleryRecordAccess {
    form: "Picker"
}
