#pragma once

#include <QRect>

class QMainWindow;
class QWidget;

namespace lullmark {

class ScheduleListModel;

// Twips (1/1440 inch) to the window's logical pixels. The design gives 15 twips a pixel for the
// small dialog font it was made for; a desktop font that needs more room for the captions
// stretches every distance alike by the factor, so the proportions stay.
class TwipScale {
public:
    static constexpr int TwipsPerPixel = 15;

    explicit TwipScale(double factor = 1.0)
        : factor_(factor) {}

    double factor() const { return factor_; }
    int toPixels(int twips) const;
    int toTwips(int pixels) const;
    QRect rect(int left, int top, int width, int height) const {
        return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
    }

private:
    double factor_;
};

// Builds the main window's controls, menus and tab order, each named as in the design, at the
// smallest scale (never below the design's) at which every caption shows whole in the window's
// font; returns that scale.
TwipScale buildForm1Layout(QMainWindow& window, ScheduleListModel& scheduleModel);

// Whether every caption of the controls in the window's client area shows whole in their font
// at that scale.
bool captionsFit(const QWidget& client, const TwipScale& scale);

} // namespace lullmark
