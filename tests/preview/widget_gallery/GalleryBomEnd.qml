import QtQuick

// The bill-of-materials page section with scrollToEnd: true.
GalleryBom {
    scrollToEnd: true
}
