import QtQuick

// The pane row review page in the dark appearance.
MosaroPanesPreview {
    isDark: true
}
