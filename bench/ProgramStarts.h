#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lullmark {

// What the built Linux programs run with in the benchmarks: the private display, settings of
// their own in `configFolder`, no session bus, and power requests printed, never made.
inline QProcessEnvironment programEnvironment(const QString& display, const QString& configFolder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    environment.insert(QStringLiteral("LULLMARK_POWER"), QStringLiteral("print"));
    return environment;
}

// A figure in kB from Linux's own account of a process ("VmRSS:" resident now, "VmHWM:" the
// peak), or -1.
inline double statusKb(qint64 pid, std::string_view field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) {
            return std::stod(line.substr(field.size()));
        }
    }
    return -1;
}

// One start of a program until its window is mapped.
struct Start {
    double ms = -1; // negative: the window was never mapped
    double residentKb = 0;
    std::pair<int, int> size; // the window's width and height, where it is known
};

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The medians of each variant's starts.
template <std::size_t Variants> struct StartMedians {
    std::array<double, Variants> ms{};
    std::array<double, Variants> kb{};
};

// Starts every variant once each round, each round beginning with the next, so that the
// machine's changes of pace fall on all alike; the iteration's time is the `timed` variant's.
// Gives the medians, also as the counters "<name>_ms" and "<name>_kb"; after an error (a window
// never mapped), nothing.
template <std::size_t Variants>
std::optional<StartMedians<Variants>>
startInTurns(benchmark::State& state, const std::array<const char*, Variants>& names,
             std::size_t timed, const std::function<Start(std::size_t variant)>& start) {
    std::array<std::vector<double>, Variants> ms;
    std::array<std::vector<double>, Variants> kb;
    std::size_t round = 0;
    for (auto _ : state) {
        for (std::size_t turn = 0; turn < Variants; ++turn) {
            const std::size_t variant = (round + turn) % Variants;
            const Start started = start(variant);
            if (started.ms < 0) {
                state.SkipWithError("a window was never mapped");
                return std::nullopt;
            }
            ms[variant].push_back(started.ms);
            kb[variant].push_back(started.residentKb);
        }
        state.SetIterationTime(ms[timed].back() / 1e3);
        ++round;
    }
    StartMedians<Variants> medians;
    for (std::size_t variant = 0; variant < Variants; ++variant) {
        medians.ms[variant] = median(ms[variant]);
        medians.kb[variant] = median(kb[variant]);
        state.counters[std::string(names[variant]) + "_ms"] = medians.ms[variant];
        state.counters[std::string(names[variant]) + "_kb"] = medians.kb[variant];
    }
    return medians;
}

} // namespace lullmark
