/*
 * Derives the initials first, then upper-cases them by the rules of the language that the locale
 * name stands for.
 */
#include "features/auth/utils/user_profile_initials.h"

#include "core/utils/label_translation.h"
#include "core/utils/translation_language.h"
#include "features/auth/utils/profile_initials_from_name.h"

namespace quorvalin {

QString UserProfileInitials::shown(const QString &name, const QString &localeName)
{
    return LabelTranslation::toUpperLocale(profileInitialsFromName(name), TranslationLanguage::languageOf(localeName));
}

} // namespace quorvalin
