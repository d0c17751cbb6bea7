#pragma once

#include "core/utils/label_translation.h"

#include <QByteArray>
#include <QString>

#include <exception>

namespace quorvalin {

// An organisation setter answered false: the company did not store the change (refused by the
// access rules, blocked, or no company), and the store has gone back to the company's values.
// Its text is the message the user reads in the error dialog, in the language of the moment it
// was raised.
class OrganizationSettingsNotSavedException : public std::exception {
public:
    static inline const QString kMessageKey = QStringLiteral("organization_settings_not_saved");

    OrganizationSettingsNotSavedException() : m_text(LabelTranslation::translate(kMessageKey).toUtf8()) {}

    const char *what() const noexcept override { return m_text.constData(); }

private:
    QByteArray m_text;
};

} // namespace quorvalin
