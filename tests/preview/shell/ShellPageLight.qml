import QtQuick

ShellPagePreview { isDark: false }
