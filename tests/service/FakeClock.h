#pragma once

// The environment of a built program whose clock libfaketime sets, in UTC: "+120" a fixed distance
// from the real clock, "@2026-12-16 10:05:40" a start time from which it runs on at the real pace.
// Timers keep the real pace either way.

#include <QProcessEnvironment>

namespace lullmark::testing {

inline QProcessEnvironment withFakeClock(QProcessEnvironment environment, const QString& faketime) {
    environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(LULLMARK_FAKETIME));
    environment.insert(QStringLiteral("FAKETIME"), faketime);
    environment.insert(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"), QStringLiteral("1"));
    // The sanitizer's runtime need not come first when libfaketime is preloaded.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) +
                           QStringLiteral(":verify_asan_link_order=0"));
    return environment;
}

} // namespace lullmark::testing
