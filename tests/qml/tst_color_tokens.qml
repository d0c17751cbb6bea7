import QtQuick
import QtTest
import Quorvalin

TestCase {
    id: testCase
    name: "ColorTokens"

    property bool dark: false
    // As elements read a token: through a binding on the dark flag.
    property color accent: MosaroColorTokens.resolve(testCase.dark).accent

    function test_tokensFollowTheDarkFlag() {
        dark = false
        compare(accent, Qt.color("#2E4568"))
        dark = true
        compare(accent, Qt.color("#0858E6"))
        compare(MosaroColorTokens.resolve(true).scrim, Qt.color("#8C000000"))
        compare(MosaroColorTokens.resolve(false).scaffold, Qt.color("#E6E8F2"))
    }

    function test_accessorGroupsAndDecorations() {
        compare(AppUiColorConstants.navInactiveFg(true), Qt.color("#D194A3B8"))
        compare(AppSurfaceColors.card(true), Qt.color("#161B2E"))
        const card = AppUiColorConstants.cardDecoration(false)
        compare(card.radius, 18)
        compare(card.hasBorder, true)
        compare(card.borderWidth, 0.5)
        compare(card.borderColor, Qt.color("#E2E4EC"))
        const bare = AppUiColorConstants.cardDecoration(false, false)
        compare(bare.hasBorder, false)
        compare(bare.borderWidth, 0)
        compare(AppSurfaceColors.pageDecoration(true).color, Qt.color("#0B1020"))
        compare(AppItemRippleConstants.hoverFill(Qt.color("#FFFFFF"), Qt.color("#0F172A"), false), Qt.color("#F3F3F4"))
        compare(SkeletonConstants.highlightFill(false), Qt.color("#E2E4EC"))
    }

    function test_haloIsAListOfOneShadow() {
        const halo = ScrollToTopConstants.halo(true)
        compare(halo.length, 1)
        compare(halo[0].blurRadius, 14)
        compare(halo[0].spreadRadius, 1)
        compare(halo[0].offsetY, 0)
        compare(halo[0].color, Qt.color("#570F172A"))
    }
}
