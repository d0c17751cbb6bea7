import QtQuick
import Quorvalin

// The body of a reorderable parameter list page (payment types, production stages): an optional
// intro, the reorderable tiles or the empty text, then the always offered Add button.
Flickable {
    id: body

    property ReorderableRowModel rows: null
    property bool isDark: false
    property real topInset: 0
    // Empty: no intro.
    property string introKey
    property string emptyKey
    property string addKey
    property Component tileDelegate: null
    // function(): opens the sheet to add an entry.
    property var addAction: null

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property alias tileList: tiles

    contentWidth: width
    contentHeight: column.implicitHeight + topInset + 20 + 32
    boundsBehavior: Flickable.DragAndOvershootBounds
    flickableDirection: Flickable.VerticalFlick
    // A tile is dragged by its grip, not the list.
    interactive: !tiles.holdsPointer
    clip: true

    Column {
        id: column
        y: body.topInset + 20
        width: body.width
        spacing: 8

        SettingsMosaroIntroText {
            width: parent.width
            visible: body.introKey.length > 0
            bottomPadding: 4
            isDark: body.isDark
            text: body.introKey.length > 0 ? LabelTranslation.translate(body.introKey) : ""
        }
        Text {
            objectName: "reorderableBodyEmpty"
            width: parent.width
            visible: body.rows !== null && body.rows.count === 0
            text: LabelTranslation.translate(body.emptyKey)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: body.colors.textHint
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 14
        }
        ReorderableTileList {
            id: tiles
            width: parent.width
            visible: body.rows !== null && body.rows.count > 0
            isDark: body.isDark
            model: body.rows
            tileDelegate: body.tileDelegate
        }
        ParametersAddButton {
            objectName: "reorderableBodyAdd"
            width: parent.width
            label: LabelTranslation.translate(body.addKey)
            pressAction: typeof body.addAction === "function" ? () => body.addAction() : null
        }
    }
}
