import QtQuick
import Quorvalin

// The "Loading" state of GalleryDiscountRequestsCreate.
GalleryDiscountRequestsCreate {
    form: "Loading"
}
