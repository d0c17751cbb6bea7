import QtQuick
import Quorvalin

// A group of navigation shortcuts (AppShortcutLink items): the kit's item group, or with
// `framed` a card with a thin outline whose items stand 2 px apart. Without shown items it takes
// no space.
AppKitItemGroup {
    id: group
}
