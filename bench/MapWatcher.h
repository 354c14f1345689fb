#pragma once

#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>

namespace lullmark {

// Tells when a top-level window is mapped on an X display.
class MapWatcher {
public:
    explicit MapWatcher(const std::string& displayName)
        : connection_(xcb_connect(displayName.c_str(), nullptr)) {
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    ~MapWatcher() { xcb_disconnect(connection_); }
    MapWatcher(const MapWatcher&) = delete;
    MapWatcher& operator=(const MapWatcher&) = delete;

    // Waits for the next map; false when none came within `patience`, so that a program that
    // never shows its window does not hold the benchmark for ever.
    bool waitForMap(std::chrono::milliseconds patience = std::chrono::minutes(2)) {
        const auto end = std::chrono::steady_clock::now() + patience;
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                if (mapped) {
                    lastMapped_ = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
                }
                std::free(event);
                if (mapped) {
                    return true;
                }
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (left.count() <= 0 || xcb_connection_has_error(connection_) != 0) {
                return false;
            }
            pollfd ready{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&ready, 1, static_cast<int>(left.count()));
        }
    }

    // The width and height of the window last mapped; zero when it is gone.
    std::pair<int, int> lastMappedSize() {
        xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(
            connection_, xcb_get_geometry(connection_, lastMapped_), nullptr);
        if (geometry == nullptr) {
            return {0, 0};
        }
        const std::pair<int, int> size{geometry->width, geometry->height};
        std::free(geometry);
        return size;
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t lastMapped_ = XCB_NONE;
};

} // namespace lullmark
