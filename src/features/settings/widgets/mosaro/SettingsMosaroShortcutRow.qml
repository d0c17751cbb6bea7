import QtQuick
import Quorvalin

// A settings link row: icon, label, an optional value and a chevron; the selected row lies on
// the soft accent. A tap calls tapAction with the row as its context. It never shows a spinner.
AppShortcutLink {
    id: row

    property bool selected: false
    // function(context).
    property var contextTapAction: null

    highlighted: selected
    busy: false
    tapAction: typeof contextTapAction === "function" ? () => row.contextTapAction(row) : null
}
