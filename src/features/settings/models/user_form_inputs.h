#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace quorvalin {

// What the user form holds while it is edited: the four texts as typed, the newly picked photo
// (not stored yet), the record's photo text (dropped once its removal is asked for) and whether
// the removal was asked for.
struct UserFormInputs {
    QString name = {};
    QString email = {};
    QString temporaryPassword = {};
    QString confirmation = {};
    QByteArray pendingPhoto = {};
    std::optional<QString> storedPhoto = {};
    bool removalRequested = false;

    // A picked photo counts once it holds a byte.
    bool hasPendingPhoto() const { return !pendingPhoto.isEmpty(); }
};

} // namespace quorvalin
