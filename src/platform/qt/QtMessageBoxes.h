/*
 * Shows prompts through QMessageBox, over the parent last given to setParent(), and returns the
 * button chosen as an Answer.
 */
#pragma once

#include "platform/MessageBoxes.h"

class QWidget;

namespace lullmark {

class QtMessageBoxes : public MessageBoxes {
public:
    explicit QtMessageBoxes(QWidget* parent = nullptr);
    void setParent(QWidget* parent) { parent_ = parent; }
    Answer show(const std::string& prompt, Buttons buttons, const std::string& title) override;

private:
    QWidget* parent_;
};

} // namespace lullmark
