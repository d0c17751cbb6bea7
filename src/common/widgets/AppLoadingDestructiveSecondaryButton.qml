import QtQuick
import Quorvalin

// AppDestructiveSecondaryButton with a spinner in the destructive action colour in place of
// label and icon while loading.
AppDestructiveSecondaryButton {
}
