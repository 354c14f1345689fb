#pragma once

#include "shell/Holiday.h"

#include <optional>
#include <string>
#include <string_view>

namespace lullmark {

// What the window's handlers read and set on its controls, by the controls' names in the layout.
// Each platform's window answers for its own controls.
class Form1Controls {
public:
    virtual ~Form1Controls() = default;

    // A check box: 0 clear, 1 ticked, 2 grayed.
    virtual int checkValue(std::string_view box) const = 0;
    virtual void setCheckValue(std::string_view box, int value) = 0;
    virtual bool isOptionChosen(std::string_view option) const = 0;
    // The typed text of a combo box.
    virtual std::string text(std::string_view box) const = 0;
    // Sets the typed text of a combo box or the caption of a label.
    virtual void setText(std::string_view control, const std::string& text) = 0;
    // Adds a choice to a combo box's list; the box keeps showing what it showed.
    virtual void appendChoice(std::string_view box, const std::string& choice) = 0;
    virtual bool isMenuChecked(std::string_view item) const = 0;
    virtual void setMenuChecked(std::string_view item, bool checked) = 0;
    virtual std::optional<int> selectedScheduleRow() const = 0;
    virtual PanelTops panelTops() const = 0;
    virtual void movePanels(const PanelTops& tops) = 0;
    virtual void Minmizeapplication() = 0;
};

} // namespace lullmark
