import QtQuick

SplashPreview { isDark: true }
