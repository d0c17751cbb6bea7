/*
 * Holds the one process-wide typeface choice and derives its stored name through a property
 * binding, so setting the choice also updates the name that QML reads.
 */
#include "core/utils/app_ui_font_selection.h"

#include <QJSEngine>

namespace quorvalin {

AppUiFontSelection::AppUiFontSelection()
{
    m_choiceName.setBinding([this] {
        const std::optional<AppUiFontChoice> choice = m_choice.value();
        return choice ? AppUiFontChoices::name(*choice) : QString();
    });
}

AppUiFontSelection &AppUiFontSelection::instance()
{
    // Lives as long as the process: QML engines hold it without owning it.
    static AppUiFontSelection *selection = new AppUiFontSelection();
    return *selection;
}

AppUiFontSelection *AppUiFontSelection::create(QQmlEngine *, QJSEngine *)
{
    AppUiFontSelection *selection = &instance();
    // Without this the QML engine would own the singleton and delete it while C++ callers still
    // use it.
    QJSEngine::setObjectOwnership(selection, QJSEngine::CppOwnership);
    return selection;
}

void AppUiFontSelection::resetForTests()
{
    instance().setChoice(std::nullopt);
}

} // namespace quorvalin
