import QtQuick

ThemeTokensPreview {
    isDark: true
}
