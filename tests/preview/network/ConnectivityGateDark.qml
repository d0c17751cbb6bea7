import QtQuick

ConnectivityGatePreview { dark: true }
