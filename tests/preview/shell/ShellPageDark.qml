import QtQuick

ShellPagePreview { isDark: true }
