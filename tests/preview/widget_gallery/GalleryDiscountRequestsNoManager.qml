import QtQuick
import Quorvalin

// The "NoManager" state of GalleryDiscountRequestsCreate.
GalleryDiscountRequestsCreate {
    form: "NoManager"
}
