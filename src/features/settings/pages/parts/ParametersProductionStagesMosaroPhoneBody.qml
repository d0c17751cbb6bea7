import QtQuick
import Quorvalin

// The production stages page's body: the reorderable stages in pipeline order (or "No production
// stages"), then Add.
ParametersReorderableMosaroBody {
    id: body

    property ParametersProductionStagesPageState pageState: null
    // function(index): opens the sheet of the stage at index.
    property var editAction: null

    objectName: "productionStagesBody"
    rows: pageState ? pageState.rows : null
    emptyKey: "no_production_stages"
    addKey: "add_production_stage"
    tileDelegate: Component {
        ParametersProductionStageMosaroTile {
            isDark: body.isDark
            tapAction: () => {
                if (typeof body.editAction === "function")
                    body.editAction(entryIndex)
            }
        }
    }
}
