import QtQuick

// The bill-of-materials page section with member: null.
GalleryBom {
    member: null
}
