// The floor of the Linux program's start: a bare Qt main window of the main window's size with the
// same menu bar and nothing else, shown as the program shows its own. program_bench measures the
// program against it. `bare_qt_window WIDTH HEIGHT` opens it at that size (the program's window
// as mapped, which the captions' fit may make larger than the design); without them, at the
// design's size.

#include "shell/layout/Form1Rows.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QString>
#include <QWidget>

#include <cstdlib>

namespace {

QString textOf(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr int TwipsPerPixel = 15;

} // namespace

int main(int argc, char* argv[]) {
    const int width = argc == 3 ? std::atoi(argv[1]) : 0;
    const int height = argc == 3 ? std::atoi(argv[2]) : 0;
    int qtArgc = 1; // as the program: Qt sees the program's name only
    QApplication app(qtArgc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setCentralWidget(new QWidget(&window));
    for (const lullmark::layout::MenuRow& row : lullmark::layout::Menus) {
        QMenu* menu = window.menuBar()->addMenu(textOf(row.caption));
        for (int i = 0; i < row.itemCount; ++i) {
            const lullmark::layout::MenuItemRow& item = row.items[static_cast<std::size_t>(i)];
            QAction* action = item.caption == lullmark::layout::Separator
                                  ? menu->addSeparator()
                                  : menu->addAction(textOf(item.caption));
            action->setCheckable(item.checkable);
        }
    }
    if (width > 0 && height > 0) {
        window.resize(width, height);
    } else {
        window.resize(lullmark::layout::ClientWidth / TwipsPerPixel,
                      lullmark::layout::ClientHeight / TwipsPerPixel +
                          window.menuBar()->sizeHint().height());
    }
    window.show();
    return QApplication::exec();
}
