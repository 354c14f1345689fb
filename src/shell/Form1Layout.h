#pragma once

#include <QRect>

class QMainWindow;
class QAbstractItemModel;

namespace lullmark {

// Twips (1/1440 inch) to the window's logical pixels: 15 twips a pixel.
inline constexpr int TwipsPerPixel = 15;
inline int toPixels(int twips) {
    return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}
inline int toTwips(int pixels) {
    return pixels * TwipsPerPixel;
}
inline QRect twipsRect(int left, int top, int width, int height) {
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}

// Client area of the main window, in twips.
inline constexpr int ClientWidth = 6585;
inline constexpr int ClientHeight = 5370;

// Builds the main window's controls, menus and tab order, each named as in the design.
void buildForm1Layout(QMainWindow& window, QAbstractItemModel& scheduleModel);

} // namespace lullmark
