import QtQuick
import QtTest
import Quorvalin
import QuorvalinTest

Item {
    width: 300
    height: 200

    // As a page shows them: plain bindings that call the QML singletons.
    Column {
        Text { id: title; text: LabelTranslation.translate("settings_title") }
        Text {
            id: label
            text: LabelTranslation.translateUpper("accessibility_font_label")
            font.capitalization: Font.MixedCase
        }
        Text { id: amount; text: LocaleNumberHelper.format(AppSettings.numberLangCode, 1234.5) }
        Text { id: fixed; text: LocaleNumberHelper.format(AppSettings.numberLangCode, 1234.5, 2) }
        Text { id: percent; text: LocaleNumberHelper.formatPercentage(LocaleNumberHelper.format(AppSettings.numberLangCode, 12.5), AppSettings.numberLangCode) }
        Text { id: money; text: CurrencyFormatter.format(1234.5) + " TL" }
    }

    TestCase {
        name: "TextBridge"
        when: windowShown

        function init() {
            AppSettingsDriver.setDeviceLocaleName("en_US")
            AppSettings.locale = Qt.locale("en")
        }

        function test_textsFollowTheInterfaceLanguageAtOnce() {
            compare(title.text, "Settings")
            compare(label.text, "TYPEFACE")
            AppSettings.locale = Qt.locale("tr_TR")
            compare(title.text, "Ayarlar")
            // Turkish capitals: dotted İ and dotless I.
            compare(label.text, "YAZI TİPİ")
            AppSettings.locale = Qt.locale("de")
            compare(title.text, "Einstellungen")
            compare(label.text, "SCHRIFTART")
        }

        function test_numbersFollowTheNumberLanguageAtOnce() {
            compare(amount.text, "1,234.5")
            compare(fixed.text, "1,234.50")
            compare(percent.text, "12.5%")
            AppSettingsDriver.setDeviceLocaleName("tr_TR")
            compare(amount.text, "1.234,5")
            compare(fixed.text, "1.234,50")
            compare(percent.text, "%12,5")
            AppSettingsDriver.setDeviceLocaleName("de_DE")
            compare(percent.text, "12,5 %")
        }

        function test_switchingLanguageAndDeviceTogetherChangesTextAndSeparators() {
            AppSettings.locale = Qt.locale("tr_TR")
            AppSettingsDriver.setDeviceLocaleName("tr_TR")
            compare(title.text, "Ayarlar")
            compare(amount.text, "1.234,5")
            AppSettings.locale = Qt.locale("en")
            AppSettingsDriver.setDeviceLocaleName("en_US")
            compare(title.text, "Settings")
            compare(amount.text, "1,234.5")
        }

        function test_moneyHasOneStyleInEveryLanguage() {
            compare(money.text, "1.234,50 TL")
            AppSettingsDriver.setDeviceLocaleName("en_US")
            AppSettings.locale = Qt.locale("tr_TR")
            compare(money.text, "1.234,50 TL")
        }

        function test_aMissingKeyGivesAnEmptyText() {
            compare(LabelTranslation.translate("no_such_key_anywhere"), "")
        }

        function test_parsingAndCasingInAGivenLanguage() {
            compare(LocaleNumberHelper.tryParse("1.234,5", "tr"), 1234.5)
            compare(LocaleNumberHelper.tryParse("1,2,3", "tr"), null)
            compare(LabelTranslation.toUpperLocale("istanbul", "tr"), "İSTANBUL")
            compare(LabelTranslation.toUpperLocale("istanbul", "en"), "ISTANBUL")
            AppSettings.locale = Qt.locale("tr_TR")
            compare(LabelTranslation.normalizedCapitalWords("  ilk   ısı  "), "İlk Isı")
            compare(LabelTranslation.translateTitleCase("accessibility_font_label"), "Yazı Tipi")
        }
    }
}
