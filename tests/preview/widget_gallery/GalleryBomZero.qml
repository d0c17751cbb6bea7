import QtQuick

// The bill-of-materials page section with showZeroLines: true.
GalleryBom {
    showZeroLines: true
}
