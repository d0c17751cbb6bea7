import QtQuick

ConnectivityGatePreview { dark: true; checking: true; reason: "connectivity_no_network" }
