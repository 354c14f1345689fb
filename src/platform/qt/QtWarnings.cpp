/*
 * Shows warnings and notices, trying a desktop notification first and falling back to a message
 * box when that reports failure. Both calls return without waiting for the user; the answer to a
 * warning comes later through its callback. A warning's box closes itself when its time is up,
 * while a notice stays until it is closed.
 */
#include "platform/qt/QtWarnings.h"

#include "platform/Product.h"
#include "platform/qt/QtText.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace lullmark {
namespace {

// Returns the box still hidden, for the caller to add buttons and show. It deletes itself on
// closing, so no pointer to it may be kept past that.
QMessageBox* openBox(QWidget& window, const std::string& text) {
    auto* box = new QMessageBox(QMessageBox::Warning, toQt(std::string(product::ApplicationTitle)),
                                toQt(text), QMessageBox::NoButton, &window);
    box->setObjectName(QStringLiteral("WarningBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    // It comes up while someone may be typing elsewhere: it takes no keys until clicked.
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    return box;
}

} // namespace

void QtWarnings::warn(const std::string& text, std::chrono::seconds shownFor,
                      std::function<void()> declined) {
    // Passed without a move, because the box below still needs the callback when no notification
    // was shown.
    if (notifications_.show(toQt(text), shownFor, declined)) {
        return;
    }
    QMessageBox* box = openBox(window_, text);
    QPushButton* notThisTime =
        box->addButton(QStringLiteral("Not this time"), QMessageBox::RejectRole);
    // Enter and Escape, once the box has the keys, only close it, as on Windows.
    QPushButton* close = box->addButton(QMessageBox::Close);
    box->setDefaultButton(close);
    box->setEscapeButton(close);
    QObject::connect(box, &QMessageBox::buttonClicked, box,
                     [notThisTime, declined = std::move(declined)](QAbstractButton* button) {
                         if (button == notThisTime) {
                             declined();
                         }
                     });
    // A child of the box, so closing the box early takes the timer along. Running out only closes
    // the box and does not call declined().
    auto* expiry = new QTimer(box);
    expiry->setObjectName(QStringLiteral("WarningExpiry"));
    expiry->setSingleShot(true);
    QObject::connect(expiry, &QTimer::timeout, box, &QWidget::close);
    expiry->start(std::chrono::milliseconds(shownFor));
    box->show();
}

void QtWarnings::tell(const std::string& text) {
    if (notifications_.tell(toQt(text))) {
        return;
    }
    QMessageBox* box = openBox(window_, text);
    box->setIcon(QMessageBox::Information);
    box->addButton(QMessageBox::Ok);
    box->show();
}

} // namespace lullmark
