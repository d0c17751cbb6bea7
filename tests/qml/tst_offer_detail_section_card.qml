import QtQuick
import QtTest
import Quorvalin
import QuorvalinTest

Item {
    id: root
    width: 480
    height: 800

    Component {
        id: cardComponent
        Column {
            width: 400
            property alias card: card
            OfferDetailSectionCard { id: card; width: 400; titleKey: "clear" }
            Rectangle { objectName: "after"; width: 400; height: 20 }
        }
    }

    TestCase {
        name: "OfferDetailSectionCard"
        when: windowShown

        function rowsOf(card) {
            const found = []
            const walk = parent => {
                for (let i = 0; i < parent.children.length; ++i) {
                    const child = parent.children[i]
                    if (child.objectName === "offerDetailInfoRow")
                        found.push(child)
                    walk(child)
                }
            }
            walk(card)
            return found
        }

        function settled(item) {
            return rowsOf(item).every(row => !row.isPolishScheduled())
        }

        function test_aCardWithoutRowsTakesNoRoom() {
            const page = createTemporaryObject(cardComponent, root)
            compare(page.card.height, 0)
            verify(!page.card.visible)
            compare(findChild(page, "after").y, 0)
            page.card.rows = [{ label: "Company", value: "Akar Su" }]
            tryVerify(() => findChild(page, "after").y === page.card.height && page.card.height > 0)
        }

        function test_everyRowUsesTheWidestLabelAndTheTitleIsUpperCase() {
            const page = createTemporaryObject(cardComponent, root)
            page.card.rows = [
                { label: "City", value: "Ankara" },
                { label: "Customer title", value: "Akar Su Depoları Sanayi ve Ticaret A.Ş.", isSelectable: true },
                { label: "", value: "-" },
            ]
            tryVerify(() => rowsOf(page.card).length === 3)
            const expected = OfferDetailSectionCardRules.resolveLabelWidth(["City", "Customer title", ""], AppUiTypographyConstants.platformFontFamily)
            verify(expected > 8)
            compare(page.card.labelWidth, expected)
            for (const row of rowsOf(page.card))
                compare(findChild(row, "offerDetailInfoRowLabel").width, expected)
            compare(findChild(page.card, "offerDetailSectionTitleText").text, "CLEAR")

            page.card.rows = [{ label: "", value: "a" }, { label: "", value: "b" }]
            tryCompare(page.card, "labelWidth", 8)
        }

        function test_aSingleRowGetsBothExtraPaddingsAndNoDivider() {
            const page = createTemporaryObject(cardComponent, root)
            page.card.rows = [{ label: "City", value: "Ankara" }]
            tryVerify(() => rowsOf(page.card).length === 1)
            const row = rowsOf(page.card)[0]
            verify(row.isFirst && row.isLast)
            compare(row.height, 48)
            compare(findChild(row, "offerDetailInfoRowLabel").y, 12)
            const dividers = []
            const walk = parent => {
                for (let i = 0; i < parent.children.length; ++i) {
                    const child = parent.children[i]
                    if (child.objectName === "offerDetailSectionCardDivider" && child.visible)
                        dividers.push(child)
                    walk(child)
                }
            }
            walk(page.card)
            compare(dividers.length, 0)

            page.card.rows = [{ label: "A", value: "1" }, { label: "B", value: "2" }, { label: "C", value: "3" }]
            tryVerify(() => rowsOf(page.card).length === 3)
            const rows = rowsOf(page.card)
            compare(rows[0].height, 44)
            compare(rows[1].height, 40)
            compare(rows[2].height, 44)
        }

        function test_valuesTakeTheirStyleFromEmphasisAndDialling() {
            const page = createTemporaryObject(cardComponent, root)
            page.card.rows = [
                { label: "Total", value: "12.000,00 TL", isEmphasized: true },
                { label: "Mobile", value: "+90 532 123 45 67", dialNumber: "+905321234567", isSelectable: true },
                { label: "Phone", value: "-" },
                { label: "Note", value: "Kept", isSelectable: true },
            ]
            tryVerify(() => rowsOf(page.card).length === 4)
            const rows = rowsOf(page.card)
            const action = AppUiColorConstants.actionBg(false)

            const total = findChild(rows[0], "offerDetailInfoRowPlainValue")
            verify(total.visible)
            compare(total.font.pixelSize, 14)
            compare(total.font.weight, Font.Bold)
            compare(total.color, action)

            verify(rows[1].dialable)
            verify(findChild(rows[1], "offerDetailInfoRowDialValue").visible)
            verify(!findChild(rows[1], "offerDetailInfoRowSelectableValue").visible, "a diallable row offers no copy")
            compare(findChild(rows[1], "offerDetailInfoRowDialValue").color, action)

            verify(!rows[2].dialable)
            const blank = findChild(rows[2], "offerDetailInfoRowPlainValue")
            compare(blank.text, "-")
            compare(blank.font.pixelSize, 13)
            compare(blank.color, AppUiColorConstants.textPrimary(false))

            verify(findChild(rows[3], "offerDetailInfoRowSelectableValue").visible)
            verify(!findChild(rows[3], "offerDetailInfoRowPlainValue").visible)
        }

        function test_copyingASelectableValueSaysSo() {
            const page = createTemporaryObject(cardComponent, root)
            page.card.rows = [{ label: "Note", value: "Kept", isSelectable: true }]
            tryVerify(() => rowsOf(page.card).length === 1)
            rowsOf(page.card)[0].copyValue()
            // The snack bar on screen, whichever driver reads it.
            tryVerify(() => RecordAccessTestDriver.snackBar().message === "Copied to clipboard")
        }
    }
}
