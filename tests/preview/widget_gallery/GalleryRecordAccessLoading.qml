import QtQuick
import Quorvalin

// The "Loading" state of GalleryRecordAccess.
GalleryRecordAccess {
    form: "Loading"
}
