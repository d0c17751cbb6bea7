/*
 * Lists the production stages, which are plain strings in the controller's working list, and opens
 * their sheets. openAdd and openEdit only hand callbacks to an editor state; the list changes
 * later, when the sheet confirms or its delete is accepted. The callback then checks that the page
 * is still shown, edits the list and awaits the store, in that order, so that the store sees the
 * edit.
 */
#include "features/settings/pages/parameters_lists/parameters_production_stages_page_state.h"

#include "common/widgets/app_popup_presentation.h"
#include "features/settings/controllers/parameters_controller.h"
#include "features/settings/pages/parameters_lists/production_stage_editor_state.h"

namespace quorvalin {

namespace {

const QString kProductionStageSheetFile = QStringLiteral("ProductionStageEditorSheet.qml");
using StagesPagePointer = QPointer<ParametersProductionStagesPageState>;
// Stores the working list and redraws the page.
using ProductionStageStore = std::function<QCoro::Task<void>()>;

// The working list of a page still shown, or null.
QStringList *stagesOf(const StagesPagePointer &page)
{
    // The address points into the controller, which is deleted with the page, so callers use it
    // before waiting and do not keep it.
    return page && page->isShown() ? &page->controller()->tempProductionStages() : nullptr;
}

QCoro::Task<void> appendStage(StagesPagePointer page, QString label, ProductionStageStore store)
{
    QStringList *stages = stagesOf(page);
    if (!stages)
        co_return;
    stages->append(label);
    auto storing = store();
    co_await storing;
}

QCoro::Task<void> replaceStage(StagesPagePointer page, int index, QString label, ProductionStageStore store)
{
    QStringList *stages = stagesOf(page);
    // Entries may have gone since the sheet opened; an index equal to the size, such as 2 with two
    // stages, is already outside.
    if (!stages || index < 0 || index >= stages->size())
        co_return;
    (*stages)[index] = label;
    auto storing = store();
    co_await storing;
}

QCoro::Task<void> removeStage(StagesPagePointer page, int index, ProductionStageStore store)
{
    QStringList *stages = stagesOf(page);
    if (!stages || index < 0 || index >= stages->size())
        co_return;
    // Later stages move down one index: removing 1 from A, B, C leaves C at 1.
    stages->removeAt(index);
    auto storing = store();
    co_await storing;
}

} // namespace

ParametersProductionStagesPageState::ParametersProductionStagesPageState(QObject *parent) : ParametersReorderablePageState(parent)
{
    connect(controller(), &ParametersController::tempProductionStagesReset, this,
            &ParametersProductionStagesPageState::refreshRows);
    refreshRows();
}

int ParametersProductionStagesPageState::entryCount() const
{
    return int(controller()->tempProductionStages().size());
}

QStringList ParametersProductionStagesPageState::titles() const
{
    return controller()->tempProductionStages();
}

void ParametersProductionStagesPageState::moveEntry(int from, int to)
{
    // to is the final position: moving 0 to 2 turns A, B, C into B, C, A. Both must be valid
    // indexes, as QList::move requires.
    controller()->tempProductionStages().move(from, to);
}

QCoro::Task<void> ParametersProductionStagesPageState::persist()
{
    return controller()->persistProductionStages();
}

std::function<QCoro::Task<void>()> ParametersProductionStagesPageState::storeOf(const QPointer<ParametersProductionStagesPageState> &page)
{
    // Captures a QPointer, so the store can be called after the page is destroyed; it then passes
    // on a null pointer.
    return [page] { return storeAndRefresh(QPointer<ParametersReorderablePageState>(page.data())); };
}

QObject *ParametersProductionStagesPageState::openAdd(QQuickItem *context, bool isDark)
{
    if (!isShown())
        return nullptr;
    ParametersEntryEditorState::Setup setup;
    setup.titleKey = QStringLiteral("add_production_stage");
    setup.adding = true;
    setup.isDark = isDark;
    const StagesPagePointer page(this);
    auto *editor = new ProductionStageEditorState(std::move(setup), QString(), [page](QString label) {
        return appendStage(page, std::move(label), storeOf(page));
    });
    return presentEditor(editor, kProductionStageSheetFile, context);
}

QObject *ParametersProductionStagesPageState::openEdit(QQuickItem *context, int index, bool isDark)
{
    // With an empty list entryCount is 0, so any index is turned away before at is reached.
    if (index < 0 || index >= entryCount() || !isShown())
        return nullptr;
    const QString label = controller()->tempProductionStages().at(index);
    const StagesPagePointer page(this);
    ParametersEntryEditorState::Setup setup;
    setup.titleKey = QStringLiteral("edit_production_stage");
    setup.adding = false;
    setup.isDark = isDark;
    setup.deleteQuestion.titleKey = QStringLiteral("production_stage_delete_title");
    setup.deleteQuestion.messageKey = QStringLiteral("production_stage_delete_confirm");
    setup.deleteQuestion.actionKey = QStringLiteral("delete_production_stage");
    // Runs after the sheet has been popped, so it holds only the guarded page and the index,
    // nothing of the editor.
    setup.deleteAction = [page, index] { return removeStage(page, index, storeOf(page)); };
    auto *editor = new ProductionStageEditorState(std::move(setup), label, [page, index](QString edited) {
        return replaceStage(page, index, std::move(edited), storeOf(page));
    });
    return presentEditor(editor, kProductionStageSheetFile, context);
}

} // namespace quorvalin
