import QtQuick

AppErrorsPreview { dark: false }
