import QtQuick

AppUpdateRequiredPreview { dark: false }
