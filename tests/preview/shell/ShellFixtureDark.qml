import QtQuick

ShellFixturePreview { isDark: true }
