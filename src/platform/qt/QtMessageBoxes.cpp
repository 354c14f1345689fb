#include "platform/qt/QtMessageBoxes.h"

#include "platform/qt/QtText.h"

#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace lullmark {
namespace {

// A web or mail address: a word the box must never break.
bool isAddress(const QString& word) {
    return word.contains(QStringLiteral("://")) || word.contains(QLatin1Char('@'));
}

// The width the window manager needs to show the box's whole title beside the title bar's icon
// and buttons: the title is often set in bold.
int titleWidth(const QMessageBox& box, const QString& title) {
    QFont bold = box.font();
    bold.setBold(true);
    const int titleBar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    return QFontMetrics(bold).horizontalAdvance(title) + 4 * titleBar;
}

// The width of the widest line that holds an address, which must show on one line.
int addressLineWidth(const QMessageBox& box, const QString& text) {
    int width = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (std::any_of(words.begin(), words.end(), isAddress)) {
            width = std::max(width, box.fontMetrics().horizontalAdvance(line));
        }
    }
    return width;
}

// Makes the box at least this wide, and its text at least that wide, as far as the screen holds
// them: its layout takes a row of that width.
void widen(QMessageBox& box, int boxWidth, int textWidth) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    int row = 0;
    int column = 0;
    int rows = 0;
    int columns = 0;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
    const QMargins margins = label->contentsMargins();
    const int screen = box.screen()->availableGeometry().width() * 9 / 10;
    const int below = grid->rowCount();
    grid->addItem(new QSpacerItem(std::min(boxWidth, screen), 0), below, 0, 1, grid->columnCount());
    grid->addItem(
        new QSpacerItem(
            std::min(textWidth + margins.left() + margins.right() + 2 * label->margin(), screen),
            0),
        below + 1, column, 1, columns);
}

} // namespace

QtMessageBoxes::QtMessageBoxes(QWidget* parent)
    : parent_(parent) {}

Answer QtMessageBoxes::show(const std::string& prompt, Buttons buttons, const std::string& title) {
    QMessageBox box(parent_);
    box.setIcon(QMessageBox::NoIcon);
    // Qt would show the application's name for an empty title; a space shows as empty.
    const QString shownTitle = title.empty() ? QStringLiteral(" ") : toQt(title);
    const QString text = toQt(prompt).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box.setWindowTitle(shownTitle);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    widen(box, titleWidth(box, shownTitle), addressLineWidth(box, text));
    if (buttons == Buttons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return Answer::Ok;
}

} // namespace lullmark
