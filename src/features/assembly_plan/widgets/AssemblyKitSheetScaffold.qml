import QtQuick
import Quorvalin

// The layout of a plan sheet: the title (left out when empty), the body and the action buttons
// one under another, scrolling within the sheet's height with the buttons at the end.
AppFormSheetFrame {
}
