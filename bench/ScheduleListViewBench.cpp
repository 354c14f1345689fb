// How long the schedule list takes to lay out and show its lines, as the window does at start:
// the list view measures one line for all and widens it to the widest line.

#include "shell/ScheduleListModel.h"

#include <QApplication>
#include <QListView>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace lullmark {
namespace {

std::vector<std::string> scheduleLines(int count) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        lines.push_back(std::to_string(i % 12 + 1) + ":" + std::to_string(i % 60) +
                        " PM-Force Reboot-Repeat YES-" + std::string(i % 9, 'd') + "day");
    }
    return lines;
}

void ShowList(benchmark::State& state, bool wholeLines) {
    const std::vector<std::string> lines = scheduleLines(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ScheduleList list;
        ScheduleListModel model(list);
        QListView view;
        view.setModel(&model);
        view.setUniformItemSizes(true);
        if (wholeLines) {
            view.setTextElideMode(Qt::ElideNone);
            view.setItemDelegate(new ScheduleLineDelegate(model, &view));
        }
        list.addAll(lines);
        view.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(view.horizontalScrollBar());
    }
}

void BM_ShowList(benchmark::State& state) {
    ShowList(state, true);
}
void BM_ShowListOneLineMeasured(benchmark::State& state) {
    ShowList(state, false);
}

BENCHMARK(BM_ShowList)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowListOneLineMeasured)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lullmark

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
