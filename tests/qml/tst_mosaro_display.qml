import QtQuick
import QtTest
import Quorvalin
import QuorvalinTest

Item {
    id: root
    width: 480
    height: 800

    property int taps: 0
    readonly property var light: MosaroColorTokens.resolve(false)

    function countTap() { root.taps += 1 }

    Component {
        id: shortcutComponent
        MosaroShortcutTile { width: 320; icon: AppIcons.refresh; title: "Refresh rates" }
    }
    Component {
        id: pdfComponent
        MosaroPdfViewTile { width: 320 }
    }
    Component {
        id: sectionComponent
        Column {
            width: 360
            property alias section: detail
            Rectangle { width: 360; height: 20 }
            MosaroDetailDataSection { id: detail; width: 360; titleKey: "clear" }
            Rectangle { objectName: "after"; width: 360; height: 20 }
        }
    }
    Component {
        id: gridComponent
        MosaroStatTileGrid {
            width: 308
            MosaroStatTile { label: "Offers"; value: "42" }
            MosaroStatTile { label: "Volume"; value: "310"; unit: " m³"; caption: "This month" }
            MosaroStatTile { label: "Orders"; value: "7" }
        }
    }
    Component {
        id: statComponent
        MosaroStatTile { width: 150; label: "Revenue"; value: "1.234.567.890"; unit: " TL" }
    }
    Component {
        id: countComponent
        MosaroListCountBox {}
    }
    Component {
        id: statusComponent
        MosaroOrderStatusChip { label: "Production complete"; variant: MosaroOrderStatusVariant.ProductionComplete }
    }
    Component {
        id: attributeComponent
        MosaroAttributeChip { label: "Stainless"; variant: MosaroAttributeChipVariant.Blue }
    }
    Component {
        id: dialIconComponent
        ContactPhoneDialIcon { color: "#0858E6" }
    }
    Component {
        id: tileComponent
        MosaroListTile {
            width: 300
            Text { text: "Offer 1024" }
        }
    }

    TestCase {
        name: "MosaroDisplay"
        when: windowShown

        function init() {
            root.taps = 0
        }

        function test_aBusyShortcutTileShowsTheSpinnerAndIgnoresTaps() {
            const tile = createTemporaryObject(shortcutComponent, root, { tapAction: root.countTap, busy: true })
            verify(findChild(tile, "shortcutSpinner").visible)
            verify(!findChild(tile, "shortcutIcon").visible)
            mouseClick(tile)
            compare(root.taps, 0)
            tile.busy = false
            mouseClick(tile)
            compare(root.taps, 1)
            tile.tapAction = null
            mouseClick(tile)
            compare(root.taps, 1)
        }

        function test_aDestructiveShortcutTileIsRed() {
            const tile = createTemporaryObject(shortcutComponent, root, { destructive: true, bare: true })
            compare(findChild(tile, "shortcutIcon").color, root.light.danger)
            compare(findChild(tile, "shortcutTitle").color, root.light.dangerStrong)
            compare(findChild(tile, "shortcutTile").color, Qt.rgba(0, 0, 0, 0))
        }

        function test_thePdfTileSaysViewPdfUnlessGivenALabel() {
            const tile = createTemporaryObject(pdfComponent, root)
            compare(findChild(tile, "shortcutTitle").text, "View PDF")
            tile.label = "Work order"
            compare(findChild(tile, "shortcutTitle").text, "Work order")
        }

        function test_aDetailSectionWithoutRowsLeavesNoGap() {
            const page = createTemporaryObject(sectionComponent, root)
            compare(page.section.height, 0)
            compare(findChild(page, "after").y, 20)
            page.section.rows = [{ label: "Company", value: "Akar Su" }, { label: "City", value: "Ankara" }]
            const after = findChild(page, "after")
            tryVerify(() => page.section.height > 0 && after.y === 20 + page.section.height)
            // Label, then two rows of at least 44 (the first and the last 4 taller).
            verify(page.section.height >= 88)
            page.section.rows = []
            tryCompare(after, "y", 20)
        }

        function test_aRowWithANumberThatCannotBeDialledIsAnOrdinaryRow() {
            const page = createTemporaryObject(sectionComponent, root)
            page.section.rows = [
                { label: "Phone", value: "+90 123", dialNumber: "+90 123" },
                { label: "Mobile", value: "+90 532 123 45 67", dialNumber: "+905321234567" },
            ]
            const values = []
            const walk = parent => {
                for (let i = 0; i < parent.children.length; ++i) {
                    const child = parent.children[i]
                    if (child.objectName === "keyValueValue")
                        values.push(child)
                    walk(child)
                }
            }
            walk(page.section)
            compare(values.length, 2)
            compare(values[0].color, root.light.textPrimary)
            compare(values[1].color, root.light.accent)
        }

        function test_threeStatTilesMakeTwoRowsTheLastBesideAnEmptyHalf() {
            const grid = createTemporaryObject(gridComponent, root)
            const tiles = grid.shownTiles
            compare(tiles.length, 3)
            compare(tiles[0].width, 150)
            compare(tiles[1].x, 158)
            compare(tiles[0].height, tiles[1].height)
            verify(tiles[1].implicitHeight > tiles[0].implicitHeight)
            compare(tiles[2].x, 0)
            compare(tiles[2].width, 150)
            compare(tiles[2].y, tiles[0].height + 8)
            compare(grid.implicitHeight, tiles[2].y + tiles[2].height)
        }

        function test_aTooWideValueShrinksInsteadOfWrapping() {
            const tile = createTemporaryObject(statComponent, root)
            const line = findChild(tile, "statValueLine")
            verify(line.scale < 1)
            verify(line.implicitWidth * line.scale <= tile.width - 28 + 0.5)
            verify(!findChild(tile, "statCaption").visible)
            tile.value = "7"
            tryCompare(line, "scale", 1)
        }

        function test_theCountBoxIs44WideForOneDigitAndGrowsWithMore() {
            const box = createTemporaryObject(countComponent, root, { count: 7 })
            compare(box.width, 44)
            box.count = 12345
            verify(box.width > 44)
            compare(box.width, Math.ceil(findChild(box, "countDigits").implicitWidth) + 24)
        }

        function test_aLongStatusLabelShrinksWhileTheDotKeepsItsSize() {
            const chip = createTemporaryObject(statusComponent, root)
            const label = findChild(chip, "chipLabel")
            compare(label.shrinkScale, 1)
            chip.width = chip.implicitWidth / 2
            verify(label.shrinkScale < 1)
            compare(findChild(chip, "statusDot").width, 7)
            compare(chip.color, MosaroOrderStatusChipStyle.resolve(false, MosaroOrderStatusVariant.ProductionComplete).background)
        }

        function test_anAttributeChipOnASelectedRowStandsOnTheCard() {
            const chip = createTemporaryObject(attributeComponent, root)
            compare(chip.color, Qt.color("#E3ECFE"))
            chip.onSelectedRow = true
            compare(chip.color, root.light.card)
            compare(findChild(chip, "chipLabel").color, Qt.color("#0858E6"))
        }

        function test_theDialIconIsA16PixelCallGlyph6FromTheStart() {
            const icon = createTemporaryObject(dialIconComponent, root)
            const glyph = findChild(icon, "dialGlyph")
            compare(icon.Accessible.name, "Call")
            compare(glyph.x, 6)
            compare(glyph.size, 16)
            compare(glyph.glyph, AppIcons.phone)
            compare(glyph.color, Qt.color("#0858E6"))
        }

        function test_aListTileWithoutTapActionHasNoRipple() {
            const tile = createTemporaryObject(tileComponent, root)
            verify(!findChild(tile, "tileRipple").visible)
            compare(tile.border.width, 0)
            tile.tapAction = root.countTap
            verify(findChild(tile, "tileRipple").visible)
            mouseClick(tile)
            compare(root.taps, 1)
            tile.selected = true
            compare(tile.color, root.light.accentSoft)
            tile.borderColor = root.light.accent
            compare(tile.border.width, 1.5)
        }
    }
}
