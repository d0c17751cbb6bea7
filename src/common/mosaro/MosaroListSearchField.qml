import QtQuick
import QtQuick.Templates as T
import Quorvalin

// The search field of the offers and orders lists: a search glyph, the text (15) with the
// translated hint, and a clear button while there is text. Every edit reports the whole text at
// once; clearing reports the empty text, then runs clearAction. A new query from the owner that
// differs from the field's text replaces it. A press outside the field takes its focus away.
Rectangle {
    id: root

    property bool isDark: false
    property string query: ""
    property string hintKey
    property var changeAction: null
    property var clearAction: null

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property alias text: field.text
    readonly property alias input: field

    function report(text) {
        if (typeof changeAction === "function")
            changeAction(text)
    }

    function clear() {
        field.text = ""
        report("")
        if (typeof clearAction === "function")
            clearAction()
    }

    onQueryChanged: {
        if (query !== field.text)
            field.text = query
    }
    Component.onCompleted: field.text = query

    implicitWidth: 240
    implicitHeight: 44
    radius: 12
    color: colors.card
    border.width: field.activeFocus ? 1 : 0.5
    border.color: field.activeFocus ? colors.accent : colors.outline

    AppFontIcon {
        objectName: "searchGlyph"
        x: root.LayoutMirroring.enabled ? root.width - 40 - 2 : 2
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        glyph: AppIcons.search
        size: 18
        color: root.colors.textHint
    }

    T.TextField {
        id: field
        objectName: "searchInput"
        anchors.fill: parent
        leftPadding: root.LayoutMirroring.enabled ? (clearButton.visible ? 42 : 14) : 42
        rightPadding: root.LayoutMirroring.enabled ? 42 : (clearButton.visible ? 42 : 14)
        topPadding: 6
        bottomPadding: 6
        verticalAlignment: TextInput.AlignVCenter
        color: root.colors.textPrimary
        selectionColor: Qt.rgba(root.colors.accent.r, root.colors.accent.g, root.colors.accent.b, 0.3)
        selectedTextColor: color
        placeholderText: LabelTranslation.translate(root.hintKey)
        placeholderTextColor: root.colors.textHint
        inputMethodHints: Qt.ImhNoPredictiveText
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 15
        font.weight: Font.Normal
        font.capitalization: Font.MixedCase
        AppUnfocusOnTapOutside.enabled: true
        onTextEdited: root.report(text)

        Text {
            objectName: "searchPlaceholder"
            x: field.leftPadding
            y: field.topPadding
            width: field.width - field.leftPadding - field.rightPadding
            height: field.height - field.topPadding - field.bottomPadding
            visible: !field.length && !field.preeditText
            text: field.placeholderText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            color: field.placeholderTextColor
            font: field.font
        }
    }

    Item {
        id: clearButton
        objectName: "searchClear"
        visible: field.length > 0
        x: root.LayoutMirroring.enabled ? 2 : root.width - width - 2
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        Accessible.role: Accessible.Button
        Accessible.name: LabelTranslation.translate("clear")
        Accessible.onPressAction: root.clear()

        AppItemRipple {
            anchors.fill: parent
            isDark: root.isDark
            cornerRadius: width / 2
            foreground: root.colors.textPrimary
        }
        AppFontIcon {
            anchors.centerIn: parent
            glyph: AppIcons.clear
            size: 18
            color: root.colors.textHint
        }
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
        TapHandler {
            objectName: "searchClearTap"
            onTapped: root.clear()
        }
    }

    AppFocusOutline {
        focusItem: field
        isDark: root.isDark
        targetRadius: root.radius
    }
}
