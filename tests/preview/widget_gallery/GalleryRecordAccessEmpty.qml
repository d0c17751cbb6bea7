import QtQuick
import Quorvalin

// The "Empty" state of GalleryRecordAccess.
GalleryRecordAccess {
    form: "Empty"
}
