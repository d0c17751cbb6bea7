import QtQuick
import QtTest
import Quorvalin

Item {
    id: page
    width: 420
    height: 800

    Component {
        id: scopedPair
        SkeletonShimmerScope {
            property alias first: first
            property alias second: second
            width: 300
            height: 100
            Column {
                GradientSkeletonBlock { id: first; blockWidth: 200; blockHeight: 12; isDark: true }
                Item {
                    width: 300
                    height: 40
                    GradientSkeletonBlock { id: second; blockWidth: 80; blockHeight: 40; isDark: true }
                }
            }
        }
    }

    Component {
        id: loneBlock
        GradientSkeletonBlock { blockWidth: 120; blockHeight: 31; isDark: true }
    }

    Component {
        id: listSkeleton
        DashboardListSkeleton { width: 380; isDark: true }
    }

    Component {
        id: repeatedBlocks
        Column {
            width: 300
            Repeater {
                model: 3
                GradientSkeletonBlock { blockHeight: 12; isDark: true }
            }
        }
    }

    TestCase {
        name: "Skeletons"
        when: windowShown

        function sweepOf(block) { return findChild(block, "sweep") }

        function test_blocksUnderOneScopeShareOneSweep() {
            const scope = createTemporaryObject(scopedPair, page)
            const a = sweepOf(scope.first)
            const b = sweepOf(scope.second)
            verify(a.animation)
            compare(a.animation, scope.animation)
            compare(b.animation, scope.animation)
            compare(a.ownsAnimation, false)
            compare(b.ownsAnimation, false)
            verify(scope.animation.running)
            compare(a.value, b.value)
        }

        function test_blocksWithoutAScopeRunTheirOwnSweeps() {
            const one = createTemporaryObject(loneBlock, page)
            const two = createTemporaryObject(loneBlock, page)
            verify(sweepOf(one).ownsAnimation)
            verify(sweepOf(two).ownsAnimation)
            verify(sweepOf(one).animation !== sweepOf(two).animation)
        }

        function test_rebuildingABlockKeepsItsOneSweep() {
            const block = createTemporaryObject(loneBlock, page)
            const sweep = sweepOf(block).animation
            for (let i = 0; i < 20; ++i) {
                block.isDark = !block.isDark
                block.blockWidth = 100 + i
                block.blockHeight = 10 + i
            }
            compare(sweepOf(block).animation, sweep)
        }

        function test_cornersFollowTheHeight_data() {
            return [
                { tag: "31 high", height: 31, radius: undefined, expected: 6 },
                { tag: "32 high", height: 32, radius: undefined, expected: 8 },
                { tag: "given", height: 31, radius: 12, expected: 12 },
            ]
        }
        function test_cornersFollowTheHeight(data) {
            const block = createTemporaryObject(loneBlock, page, { blockHeight: data.height, cornerRadius: data.radius })
            compare(findChild(block, "fill").radius, data.expected)
        }

        function test_blocksInADelegateFindTheScopeAbove() {
            const scope = createTemporaryObject(scopedPair, page)
            const column = repeatedBlocks.createObject(scope)
            const blocks = Array.from(column.children).filter((child) => child.blockHeight !== undefined)
            compare(blocks.length, 3)
            for (const block of blocks) {
                compare(sweepOf(block).animation, scope.animation)
                compare(block.width, 300)
            }
        }

        function test_listSkeletonHasFourRowsAndThreeDividers() {
            const skeleton = createTemporaryObject(listSkeleton, page)
            const rows = findAll(skeleton, "skeletonRow")
            const dividers = findAll(skeleton, "skeletonDivider").filter((d) => d.visible)
            compare(rows.length, 4)
            compare(dividers.length, 3)
            for (const block of findAll(skeleton, "sweep"))
                compare(block.animation, skeleton.animation)
            verify(skeleton.implicitHeight >= 4 * 72)
        }

        function findAll(item, name) {
            let found = []
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.objectName === name)
                    found.push(child)
                found = found.concat(findAll(child, name))
            }
            return found
        }
    }
}
