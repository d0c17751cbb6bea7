/*
 * Opens libcurl at run time and fills a table of function pointers through which callers reach it.
 * The first load() runs loadOnce(), which opens the library, resolves the symbols and then runs
 * the global initialisation. The outcome, a table or an error text, stays in a static for the rest
 * of the process, so a failed load is not tried again.
 */
#include "platform/mail/curl_library.h"

#include <QLibrary>

#include <optional>

namespace quorvalin {

namespace {

struct Loaded {
    std::optional<CurlLibrary> functions;
    QString problem;
};

template <typename Function>
bool resolve(QLibrary &library, const char *name, Function &into, QString &problem)
{
    into = reinterpret_cast<Function>(library.resolve(name));
    // Keeps the name of the first missing symbol; later failures find the text already set.
    if (!into && problem.isEmpty())
        problem = QStringLiteral("libcurl has no %1").arg(QLatin1String(name));
    return into != nullptr;
}

Loaded loadOnce()
{
    // The soname of the libcurl this program was built against; never unloaded.
    QLibrary library(QStringLiteral("curl"), 4);
    if (!library.load())
        return {std::nullopt, QStringLiteral("libcurl could not be loaded: %1").arg(library.errorString())};
    CurlLibrary curl{};
    CURLcode (*globalInit)(long) = nullptr;
    QString problem;
    resolve(library, "curl_easy_init", curl.easyInit, problem);
    resolve(library, "curl_easy_setopt", curl.easySetopt, problem);
    resolve(library, "curl_easy_perform", curl.easyPerform, problem);
    resolve(library, "curl_easy_cleanup", curl.easyCleanup, problem);
    resolve(library, "curl_easy_strerror", curl.easyStrerror, problem);
    resolve(library, "curl_slist_append", curl.slistAppend, problem);
    resolve(library, "curl_slist_free_all", curl.slistFreeAll, problem);
    resolve(library, "curl_global_init", globalInit, problem);
    // An empty text proves that no pointer is null, so this test must come before the first call
    // through one.
    if (!problem.isEmpty())
        return {std::nullopt, problem};
    if (const CURLcode result = globalInit(CURL_GLOBAL_DEFAULT); result != CURLE_OK)
        return {std::nullopt, QStringLiteral("libcurl could not start: %1").arg(QLatin1String(curl.easyStrerror(result)))};
    return {curl, {}};
}

} // namespace

const CurlLibrary *CurlLibrary::load(QString *problem)
{
    // Initialising a local static is thread-safe: concurrent first callers wait here for
    // loadOnce().
    static const Loaded loaded = loadOnce();
    if (!loaded.functions && problem)
        *problem = loaded.problem;
    return loaded.functions ? &*loaded.functions : nullptr;
}

} // namespace quorvalin
