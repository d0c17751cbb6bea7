import QtQuick
import Quorvalin

// The product's logo and name beside the form (two columns: form at the start side, brand at the
// end side, 24 apart, each half the width, centred on each other) or above it (one column: brand,
// 24, form). The form column holds `formCard`, then `trailing`. In two columns the brand column
// also holds `preferenceControls`, 28 under the name. The items given are placed here.
Item {
    id: root

    property bool isDark: false
    property bool twoColumns: false
    property Item formCard: null
    property Item trailing: null
    property Item preferenceControls: null

    readonly property real gap: 24
    readonly property real columnWidth: twoColumns ? Math.max(0, (width - gap) / 2) : width
    readonly property bool mirrored: LayoutMirroring.enabled
    readonly property bool showsControls: twoColumns && preferenceControls !== null

    implicitWidth: 420
    implicitHeight: twoColumns ? Math.max(brandColumn.implicitHeight, formColumn.implicitHeight)
                               : brandColumn.implicitHeight + gap + formColumn.implicitHeight

    function place() {
        if (formCard)
            formCard.parent = cardHolder
        if (trailing)
            trailing.parent = trailingHolder
        if (preferenceControls)
            preferenceControls.parent = controlsHolder
    }

    onFormCardChanged: place()
    onTrailingChanged: place()
    onPreferenceControlsChanged: place()
    Component.onCompleted: place()

    Column {
        id: brandColumn
        objectName: "authBrandColumn"
        width: root.columnWidth
        x: root.twoColumns && !root.mirrored ? root.columnWidth + root.gap : 0
        y: root.twoColumns ? (root.height - implicitHeight) / 2 : 0

        LoginBrandLogo {
            anchors.horizontalCenter: parent.horizontalCenter
        }
        Item { width: 1; height: 24 }
        LoginBrandTitle {
            width: parent.width
            isDark: root.isDark
        }
        Item { width: 1; height: 28; visible: root.showsControls }
        Item {
            id: controlsHolder
            visible: root.showsControls
            width: parent.width
            implicitHeight: root.preferenceControls ? root.preferenceControls.implicitHeight : 0
            height: implicitHeight
        }
    }

    Column {
        id: formColumn
        objectName: "authFormColumn"
        width: root.columnWidth
        x: root.twoColumns && root.mirrored ? root.columnWidth + root.gap : 0
        y: root.twoColumns ? (root.height - implicitHeight) / 2 : brandColumn.implicitHeight + root.gap

        Item {
            id: cardHolder
            width: parent.width
            implicitHeight: root.formCard ? root.formCard.implicitHeight : 0
            height: implicitHeight
        }
        Item {
            id: trailingHolder
            width: parent.width
            implicitHeight: root.trailing ? root.trailing.implicitHeight : 0
            height: implicitHeight
        }
    }

    // The given items take the width of their column.
    Binding { target: root.formCard; when: root.formCard !== null; property: "width"; value: formColumn.width }
    Binding { target: root.trailing; when: root.trailing !== null; property: "width"; value: formColumn.width }
    Binding { target: root.preferenceControls; when: root.preferenceControls !== null; property: "width"; value: controlsHolder.width }
}
