/*
 * Builds a report from an exception or from plain text. fromException reads the text at once and
 * also keeps the exception, so that later rules can rethrow it to test its type.
 */
#include "core/utils/app_error_report.h"

namespace quorvalin {

namespace {

QString appErrorReportTextOf(const std::exception_ptr &failure)
{
    // std::rethrow_exception must not be given a null pointer, so that case is answered first.
    if (!failure)
        return QStringLiteral("Unknown error");
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Unknown error"); // thrown without a text: nothing more to show
    }
}

} // namespace

AppErrorReport AppErrorReport::fromException(std::exception_ptr failure)
{
    // The text is read before the next line moves the pointer away; a moved-from pointer would
    // read as "Unknown error".
    QString text = appErrorReportTextOf(failure);
    return AppErrorReport(std::move(failure), std::move(text), std::nullopt);
}

AppErrorReport AppErrorReport::fromText(QString text, std::optional<QString> stackTrace)
{
    return AppErrorReport(nullptr, std::move(text), std::move(stackTrace));
}

} // namespace quorvalin
