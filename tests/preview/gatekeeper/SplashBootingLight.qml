import QtQuick

SplashPreview { isDark: false }
