import QtQuick

ConnectivityGatePreview { dark: false }
