import QtQuick

// The plan page stepping through twelve months and between week and month, for
//   scripts/frame-timing tests/preview/assembly_plan/AssemblyPlanSteppingPreview.qml 390x844 600
AssemblyPlanPagePreview {
    stepping: true
}
