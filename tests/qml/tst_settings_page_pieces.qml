import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Quorvalin
import QuorvalinTest

// The pieces settings pages are built from: the number field's character rule for typed and
// pasted text, the two-column fields, the delete confirmation's answers and the link groups.
Item {
    id: root
    width: 1000
    height: 700

    property var answers: []

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item { objectName: "menuPage" }
    }

    Component {
        id: targetPage
        Item {
            objectName: "navTarget"
            property bool readOnly: false
            property string tag
        }
    }

    Component {
        id: linksGroup
        SettingsNavLinksGroup {
            width: 400
        }
    }

    Component {
        id: fieldPair
        SettingsMosaroTwoColumnFields {
            width: 400
            property alias vat: vat
            property alias usd: usd
            first: SettingsMosaroLabeledField {
                id: vat
                label: "VAT"
                suffixText: "%"
            }
            second: SettingsMosaroLabeledField {
                id: usd
                label: "USD"
                suffixText: " ₺"
                caption: "Central bank"
            }
        }
    }

    // Holds what a test pastes.
    TextInput {
        id: clipboardSource
        visible: false
    }

    TestCase {
        id: test
        name: "SettingsPagePieces"
        when: windowShown

        function cleanup() {
            while (stack.depth > 1)
                stack.pop(null, StackView.Immediate)
            const open = findChild(root.Window.window.contentItem, "appKitDialog")
            if (open && open.presentation)
                AppPopupRoute.pop(findChild(open, "appActionConfirmBody"))
            tryVerify(() => findChild(root.Window.window.contentItem, "appKitDialog") === null, 5000)
            root.answers = []
        }

        function settled(item) {
            const pending = node => {
                if (isPolishScheduled(node))
                    return true
                for (let i = 0; i < node.children.length; ++i)
                    if (pending(node.children[i]))
                        return true
                return false
            }
            tryVerify(() => !pending(item))
        }

        function openField() {
            const pair = createTemporaryObject(fieldPair, stack.currentItem)
            settled(pair)
            return pair
        }

        function focusOn(field) {
            field.text = ""
            mouseClick(field.inputItem)
            tryVerify(() => field.inputItem.activeFocus)
        }

        // Typing: letters and signs never get in; both decimal separators do.
        function test_theNumberFieldTakesOnlyDigitsSeparatorsAndBlanks_data() {
            return [
                { tag: "decimal comma", keys: "12,5", text: "12,5" },
                { tag: "decimal point", keys: "12.5", text: "12.5" },
                { tag: "grouped with a blank", keys: "1 250,75", text: "1 250,75" },
                { tag: "signs refused", keys: "-3+4", text: "34" },
                { tag: "letters and units refused", keys: "2a0e%", text: "20" },
            ]
        }
        function test_theNumberFieldTakesOnlyDigitsSeparatorsAndBlanks(data) {
            const field = openField().usd
            focusOn(field)
            for (let i = 0; i < data.keys.length; ++i)
                keyClick(data.keys[i])
            compare(field.text, data.text)
            compare(field.inputItem.cursorPosition, data.text.length)
        }

        function test_pastedTextIsFilteredToo_data() {
            return [
                { tag: "amount with currency", pasted: "₺1.250,75 TL", before: "", text: "1.250,75 " },
                { tag: "signed exponent", pasted: "-2e3", before: "", text: "23" },
                { tag: "after typed digits", pasted: "x9,5", before: "1", text: "19,5" },
            ]
        }
        function test_pastedTextIsFilteredToo(data) {
            const field = openField().vat
            focusOn(field)
            for (let i = 0; i < data.before.length; ++i)
                keyClick(data.before[i])
            clipboardSource.text = data.pasted
            clipboardSource.selectAll()
            clipboardSource.copy()
            field.inputItem.paste()
            compare(field.text, data.text)
        }

        function test_theTwoFieldsShareTheWidthWithTheCaptionUnderTheSecond() {
            const pair = openField()
            compare(pair.vat.width, 196)
            compare(pair.usd.width, 196)
            compare(pair.usd.x - (pair.vat.x + pair.vat.width), 8)
            compare(pair.vat.y, pair.usd.y)
            const chip = findChild(pair.usd, "labeledFieldCaption")
            verify(chip.visible)
            verify(!findChild(pair.vat, "labeledFieldCaption").visible)
            const input = pair.usd.inputItem
            // Under the field, flush with its end.
            verify(chip.mapToItem(pair, 0, 0).y >= input.mapToItem(pair, 0, input.height).y)
            compare(chip.mapToItem(pair, chip.width, 0).x, input.mapToItem(pair, input.width, 0).x)
            compare(pair.height, pair.usd.height)
            // The value stands at the end, before the suffix.
            compare(input.horizontalAlignment, TextInput.AlignRight)
            compare(findChild(pair.usd, "suffixText").text, " ₺")
        }

        function confirmDelete() {
            const presentation = SettingsDeleteConfirmSheet.show("configurator_template_delete_confirm", stack.currentItem,
                                                                 "configurator_template_delete",
                                                                 "configurator_template_delete_title",
                                                                 confirmed => root.answers = root.answers.concat([confirmed]))
            verify(presentation)
            tryCompare(presentation.popup, "opened", true)
            settled(presentation.popup.contentItem)
            return presentation
        }

        function test_theDeleteConfirmationIsTrueOnlyForItsActionButton_data() {
            return [
                { tag: "action", end: p => mouseClick(findChild(p, "confirmButton")), answer: true },
                { tag: "cancel", end: p => mouseClick(findChild(p, "cancelButton")), answer: false },
                { tag: "barrier tap", end: p => mouseClick(root, 10, 10), answer: false },
                { tag: "Escape", end: p => keyClick(Qt.Key_Escape), answer: false },
            ]
        }
        function test_theDeleteConfirmationIsTrueOnlyForItsActionButton(data) {
            const presentation = confirmDelete()
            data.end(presentation)
            tryCompare(root, "answers", [data.answer])
        }

        function test_theDeleteConfirmationShowsItsKeysAndWarns() {
            HapticsTestDriver.startRecording()
            const presentation = confirmDelete()
            tryVerify(() => HapticsTestDriver.recorded().indexOf("warning") >= 0)
            compare(findChild(presentation, "confirmTitle").text, LabelTranslation.translate("configurator_template_delete_title"))
            compare(findChild(presentation, "confirmMessage").text, LabelTranslation.translate("configurator_template_delete_confirm"))
            const action = findChild(presentation, "confirmButton")
            compare(action.text, LabelTranslation.translate("configurator_template_delete"))
            compare(action.kind, AppButtonStyles.DestructiveOutline)
            compare(findChild(presentation, "cancelButton").text, "Cancel")
            mouseClick(findChild(presentation, "cancelButton"))
            tryCompare(root, "answers", [false])
        }

        function links(subpageChrome) {
            return createTemporaryObject(linksGroup, stack.currentItem, {
                subpageChrome: subpageChrome,
                entries: [
                    // A page by its file, as a text.
                    { labelKey: "users_title", destination: String(Qt.resolvedUrl("../preview/settings/SettingsPanePlaceholder.qml")),
                      icon: "settingsUsers", readOnly: true },
                    { labelKey: "parameters_title", destination: targetPage, icon: "settingsParameters",
                      properties: { tag: "parameters" } },
                ]
            })
        }

        function test_aGroupWithoutEntriesShowsNothing_data() {
            return [{ tag: "composition rows", subpageChrome: true }, { tag: "grouped list", subpageChrome: false }]
        }
        function test_aGroupWithoutEntriesShowsNothing(data) {
            const group = createTemporaryObject(linksGroup, stack.currentItem, { subpageChrome: data.subpageChrome, entries: [] })
            compare(group.implicitHeight, 0)
            verify(!findChild(group, "settingsNavLinksMosaro"))
            verify(!findChild(group, "settingsNavLinksGrouped"))
        }

        function test_eachLinkPushesItsPage_data() {
            return [
                { tag: "composition rows", subpageChrome: true, prefix: "settingsNavRow_", container: "settingsNavLinksMosaro",
                  label: "navRowLabel" },
                { tag: "grouped list", subpageChrome: false, prefix: "settingsNavLink_", container: "settingsNavLinksGrouped",
                  label: "navLinkLabel" },
            ]
        }
        function test_eachLinkPushesItsPage(data) {
            const group = links(data.subpageChrome)
            verify(findChild(group, data.container))
            settled(group)
            verify(group.height > 0)
            const users = findChild(group, data.prefix + "users_title")
            const parameters = findChild(group, data.prefix + "parameters_title")
            // Each link spans the group and shows its whole label.
            for (const link of [users, parameters]) {
                compare(link.width, group.width)
                const label = findChild(link, data.label)
                verify(label.width > 0 && !label.truncated, label.text)
            }
            compare(findChild(users, data.label).text, LabelTranslation.translate("users_title"))
            // The ripples keep to the group's rounded corners.
            compare(users.groupPosition, AppItemRippleGeometry.First)
            compare(parameters.groupPosition, AppItemRippleGeometry.Last)

            mouseClick(users)
            tryCompare(stack, "depth", 2)
            verify(stack.currentItem.readOnly)
            stack.pop(StackView.Immediate)
            tryVerify(() => !stack.busy)

            mouseClick(parameters)
            tryCompare(stack, "depth", 2)
            compare(stack.currentItem.objectName, "navTarget")
            compare(stack.currentItem.tag, "parameters")
            verify(!stack.currentItem.readOnly)
        }
    }
}
