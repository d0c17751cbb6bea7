import QtQuick
import Quorvalin

// AppPrimaryButton that shows a white spinner in place of label and icon while loading, and
// ignores taps meanwhile.
AppPrimaryButton {
    autofocus: false
}
