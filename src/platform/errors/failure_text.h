#pragma once

#include <QString>

#include <exception>

namespace quorvalin {

// The text of a captured failure for a debug line: what() of a standard exception, else a
// fixed placeholder.
inline QString failureText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace quorvalin
