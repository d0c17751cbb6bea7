import QtQuick
import Quorvalin

// The "Revoke" state of GalleryRecordAccess.
GalleryRecordAccess {
    form: "Revoke"
}
