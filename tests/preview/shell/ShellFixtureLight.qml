import QtQuick

ShellFixturePreview { isDark: false }
