import QtQuick
import QtTest
import Quorvalin

TestCase {
    name: "Typography"

    function test_textStylesAndLayoutConstantsReachQml() {
        const label = AppUiTypographyConstants.buttonLabel
        compare(label.size, 16)
        compare(label.weight, 500)
        compare(label.hasColor, false)
        compare(label.font.pixelSize, 16)
        compare(label.family, AppUiTypographyConstants.platformFontFamily)
        compare(AppUiTypographyConstants.platformFontFamilyForSize(96), AppUiTypographyConstants.platformFontFamily)
        compare(AppUiTypographyConstants.previewFontFamily("merriweather"), "Merriweather")
        compare(AppUiTypographyConstants.inputHintStyle(true).color, Qt.color("#7180A0"))
        compare(AppUiTypographyConstants.inputHintStyle(false, 13).size, 13)
    }

    function test_paddingsAndRadii() {
        const padding = AppUiLayoutConstants.scrollPaddingWithTopInset(AppUiLayoutConstants.edgeInsets(0, 10, 0, 20),
                                                                       AppUiLayoutConstants.edgeInsets(4, 8, 6, 8))
        compare(padding.top, 18)
        compare(padding.bottom, 52)
        compare(padding.left, 4)
        compare(AppConfirmSheetConstants.sheetPaddingOf(false, 34).bottom, 50)
        compare(AppConfirmSheetConstants.sheetPaddingOf(true, 34).bottom, 16)
        compare(SkeletonConstants.tallBlockBorderRadius(31.9), 6)
        compare(SkeletonConstants.tallBlockBorderRadius(32), 8)
        compare(AppIconPopupMenuConstants.actionBorderRadius, 10)
    }
}
