/*
 * Gives a parameter list page its controller and opens its editor sheets, turning a failed opening
 * into a reported error and a null result. Changes of view go through m_presence, whose answer
 * decides whether viewChanged is emitted.
 */
#include "features/settings/pages/parameters_lists/parameters_list_page_state.h"

#include "common/widgets/app_adaptive_sheet.h"
#include "common/widgets/app_popup_presentation.h"
#include "core/utils/app_error_handler.h"
#include "features/settings/controllers/parameters_controller.h"
#include "features/settings/pages/parameters_lists/parameters_entry_editor_state.h"

#include <QUrl>

#include <exception>

namespace quorvalin {

ParametersListPageState::ParametersListPageState(QObject *parent)
    : QObject(parent), m_controller(new ParametersController(this))
{
}

void ParametersListPageState::setView(QQuickItem *view)
{
    if (m_presence.setView(view))
        Q_EMIT viewChanged();
}

AppPopupPresentation *ParametersListPageState::presentEditor(ParametersEntryEditorState *editor, const QString &sheetFile,
                                                             QQuickItem *context)
{
    // sheetFile is a bare QML file name, such as PaymentTypeEditorSheet.qml, appended to this
    // resource folder.
    const QUrl url(QStringLiteral("qrc:/qt/qml/Quorvalin/features/settings/pages/parts/") + sheetFile);
    try {
        // The form sheet's presenter with its default sizes, as AppFormSheet.show gives them.
        return AppAdaptiveSheet::presentWithSession(editor, url, context);
    } catch (...) {
        // The pages open their sheets from invokable methods, so the exception stops here and QML
        // gets null.
        AppErrorHandler::instance().reportUncaught(std::current_exception());
        return nullptr;
    }
}

} // namespace quorvalin
