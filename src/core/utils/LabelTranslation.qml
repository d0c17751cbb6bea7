pragma Singleton
import QtQuick
import Quorvalin

// Texts of the interface language for QML. Each function hands AppSettings.locale to the lookup,
// so the binding that calls it depends on the language and follows it without reopening the
// page. Upper case comes from C++ (Turkish İ): show it with font.capitalization: Font.MixedCase.
// The only file singleton of the module: several that import the module load each other first
// and Qt 6.4 reports cycles.
QtObject {
    function translate(key) {
        return TextFormatBridge.translate(AppSettings.locale.name, key)
    }
    function translateUpper(key) {
        return TextFormatBridge.translateUpper(AppSettings.locale.name, key)
    }
    function translateTitleCase(key) {
        return TextFormatBridge.translateTitleCase(AppSettings.locale.name, key)
    }
    function normalizedCapitalWords(text) {
        return TextFormatBridge.normalizedCapitalWords(AppSettings.locale.name, text)
    }
    // The casing functions take their language: a document may be in another one.
    function toUpperLocale(text, language) {
        return TextFormatBridge.toUpperLocale(text, language)
    }
    function toLowerLocale(text, language) {
        return TextFormatBridge.toLowerLocale(text, language)
    }
    function toTitleCaseLocale(text, language) {
        return TextFormatBridge.toTitleCaseLocale(text, language)
    }
}
