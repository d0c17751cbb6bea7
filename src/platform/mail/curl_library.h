#pragma once

#include <QString>

#include <curl/curl.h>

namespace quorvalin {

// The libcurl functions the SMTP transport calls, from the library loaded on first use. Linked
// into the program, libcurl and the twenty libraries it brings (TLS, Kerberos, LDAP, SSH, ...)
// were loaded and bound at every start, and made every library opened later slower to bind,
// though only sending mail needs them.
struct CurlLibrary {
    CURL *(*easyInit)();
    CURLcode (*easySetopt)(CURL *, CURLoption, ...);
    CURLcode (*easyPerform)(CURL *);
    void (*easyCleanup)(CURL *);
    const char *(*easyStrerror)(CURLcode);
    curl_slist *(*slistAppend)(curl_slist *, const char *);
    void (*slistFreeAll)(curl_slist *);

    // Loaded and initialised (curl_global_init) once, on the first call from any thread; null
    // when the library or one of its functions is missing, with the reason in *problem.
    static const CurlLibrary *load(QString *problem);
};

} // namespace quorvalin
