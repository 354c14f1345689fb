#include "platform/qt/QtMessageBoxes.h"

#include "platform/qt/QtText.h"

#include <QMessageBox>

namespace lullmark {

QtMessageBoxes::QtMessageBoxes(QWidget* parent)
    : parent_(parent) {}

Answer QtMessageBoxes::show(const std::string& prompt, Buttons buttons, const std::string& title) {
    QMessageBox box(parent_);
    box.setIcon(QMessageBox::NoIcon);
    // Qt would show the application's name for an empty title; a space shows as empty.
    box.setWindowTitle(title.empty() ? QStringLiteral(" ") : toQt(title));
    box.setText(toQt(prompt).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box.setTextFormat(Qt::PlainText);
    if (buttons == Buttons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return Answer::Ok;
}

} // namespace lullmark
