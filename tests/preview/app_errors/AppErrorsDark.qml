import QtQuick

AppErrorsPreview { dark: true }
