/*
 * Lists the interface typefaces for QML and applies the chosen one. choices pairs each stored name
 * with a label key derived from it, and choose looks that same name up again, so the name links
 * the two calls.
 */
#include "features/settings/utils/settings_font_choices.h"

#include "core/stores/app_settings.h"
#include "core/utils/app_ui_font_choice.h"
#include "core/utils/detached_task.h"

#include <QVariantMap>

namespace quorvalin {

QString SettingsFontChoices::labelKeyOf(const QString &name)
{
    // The stored names are lower camel case; the keys are snake case ("exo2" stays whole).
    QString key = QStringLiteral("accessibility_font_");
    for (const QChar character : name) {
        // Digits are not upper case, so they are copied without an underscore.
        if (character.isUpper())
            key += QLatin1Char('_') + character.toLower();
        else
            key += character;
    }
    return key;
}

QVariantList SettingsFontChoices::choices()
{
    QVariantList list;
    for (const AppUiFontChoice choice : AppUiFontChoices::all()) {
        const QString name = AppUiFontChoices::name(choice);
        list.push_back(QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("labelKey"), labelKeyOf(name)}});
    }
    return list;
}

void SettingsFontChoices::choose(const QString &name)
{
    const std::optional<AppUiFontChoice> choice = AppUiFontChoices::fromStorage(name);
    // The setter runs as a detached task, so its outcome is not reported to the caller.
    if (choice)
        DetachedTask::start(AppSettings::instance().setFontChoice(*choice));
}

} // namespace quorvalin
