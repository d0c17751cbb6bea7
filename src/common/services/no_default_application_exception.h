#pragma once

#include "common/services/local_file_exception.h"

#include <QString>

namespace quorvalin {

// The desktop has no program that opens the file: the user can still reach it where it lies.
class NoDefaultApplicationException : public LocalFileException {
public:
    NoDefaultApplicationException(const QString &path, const QString &message)
        : LocalFileException(message), m_path(path)
    {
    }
    // The file that could not be opened.
    const QString &path() const { return m_path; }

private:
    QString m_path;
};

} // namespace quorvalin
