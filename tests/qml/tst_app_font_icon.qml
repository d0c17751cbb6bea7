import QtQuick
import QtTest
import Quorvalin

Item {
    width: 300
    height: 200

    AppFontIcon { id: plain; glyph: AppIcons.check }
    AppFontIcon { id: sized; glyph: AppIcons.navOrdersSelected; size: 18; color: "#3366ff"; semanticsLabel: "Orders" }
    AppBrandIcon { id: brand; size: 22 }

    TestCase {
        name: "AppFontIcon"
        when: windowShown

        function test_glyphsAreSingleCodePointsAboveTheBasicPlane() {
            compare(AppIcons.check, String.fromCodePoint(0xF012C))
            compare(AppIcons.chevronUp, String.fromCodePoint(0xF0143))
            compare(AppIcons.navSettings.codePointAt(0), 0xF08BB)
            compare(AppIcons.navSettings.length, 2)
        }

        function test_withoutSizeOrColourIsBlackAt24() {
            compare(plain.width, 24)
            compare(plain.height, 24)
            const text = findChild(plain, "glyphText")
            compare(text.text, AppIcons.check)
            compare(text.font.family, AppIcons.fontFamily)
            compare(text.font.pixelSize, 24)
            compare(text.color, Qt.color("black"))
            verify(plain.Accessible.ignored)
        }

        function test_drawsTheGivenGlyphAtItsSizeAndColourInItsBox() {
            compare(sized.width, 18)
            compare(sized.height, 18)
            const text = findChild(sized, "glyphText")
            compare(text.font.pixelSize, 18)
            compare(text.color, Qt.color("#3366ff"))
            compare(sized.Accessible.name, "Orders")
            verify(!sized.Accessible.ignored)
            // The icon font is loaded and draws the glyph one em wide.
            verify(Qt.fontFamilies().indexOf(AppIcons.fontFamily) >= 0)
            fuzzyCompare(text.contentWidth, 18, 1)
        }

        function test_brandIconShowsTheIconImageAtItsSize() {
            tryCompare(brand, "status", Image.Ready)
            compare(brand.width, 22)
            compare(brand.height, 22)
            // Decoded at the size it is drawn, not the 512 px file scaled down by mipmaps.
            compare(brand.sourceSize, Qt.size(22, 22))
            compare(brand.paintedWidth, 22)
            compare(brand.mipmap, false)
        }
    }
}
