import QtQuick

AppUpdateRequiredPreview { dark: true }
