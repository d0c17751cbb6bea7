import QtQuick
import Quorvalin

// A nested page shown inside a pane: the sub-screen frame with its back button, chrome that may
// hide, and no trailing text.
MosaroSubScreenScaffold {
    showBack: true
    allowChromeHiding: true
    trailingText: ""
}
