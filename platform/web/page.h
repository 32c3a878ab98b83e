#pragma once
// What the web port asks of the page (platform/web/page.js): the calls into
// the port's JavaScript, which makes and changes the elements, and the
// program's wait for the page's next event. Elements are known here by
// handles; 0 is none. Texts are UTF-8, given with their length where they
// may hold anything the user typed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" {
int kt_window_create(const char* name, const char* caption, const char* icon_url, int font_pixels, const char* ground,
                     const char* text, int band);
void kt_window_set_tab_order(int window, const int* controls, int count);
int kt_window_text_height(int window);
void kt_window_set_client_size(int window, int width, int height);
void kt_window_show(int window);
void kt_window_close(int window);
void kt_window_destroy(int window);

int kt_control_create(int window, int kind, const char* name, int left, int top, int width, int height,
                      const char* text, const char* accessible_name, int latin_input);
void kt_control_destroy(int control);
void kt_control_get_bounds(int control, int* out);
void kt_control_set_bounds(int control, int left, int top, int width, int height);
void kt_control_set_colors(int control, const char* ground, const char* text);
int kt_control_focused(int control);
void kt_control_focus(int control, int restoring);
int kt_control_can_focus(int control);
char* kt_edit_text(int control);
void kt_edit_set_text(int control, const char* text, std::size_t length);
char* kt_edit_selected_text(int control);
void kt_edit_select_all(int control);
void kt_label_set_caption(int control, const char* text, std::size_t length);
void kt_image_paint(int control, const std::uint32_t* pixels, int width, int height);

int kt_system_color(const char* keyword);
char* kt_decimal_separator();
char* kt_page_path();
char* kt_lower_case(const char* text, std::size_t length);
std::size_t kt_text_break(const char16_t* stretch, std::size_t length, std::size_t position, int word, int forward);
void kt_set_tab_title(const char* text);
void kt_set_page_state(const char* state);
void kt_watch_page();
void kt_beep();

int kt_box_open(const char* name, const char* caption, const char* text, std::size_t length, int stop,
                const char* button);
void kt_box_metrics(int box, int* out);
void kt_box_measure_text(int box, int wrap_width, int widest, int* out);
void kt_box_place(int box, const int* layout, int scrolls);
void kt_box_close(int box);
int kt_clipboard_write(const char* text, std::size_t length);

int kt_next_event();
void kt_post_event(int kind, int handle);
}

namespace platform::web {

// A string the page made, taken over and freed; raises std::bad_alloc when
// the page could not allocate it.
std::string TakeString(char* text);

// What the page reports, as kt_next_event gives it.
enum class EventKind : int {
  kClick = 1,           // a button was pressed
  kClose = 2,           // a window's close box
  kSettingsChange = 3,  // the browser's language changed
  kSchemeChange = 7,    // the light or dark scheme, or forced colours, changed
  kBoxEnd = 4,          // a box's button, close box or Esc
  kBoxCopy = 5,         // Ctrl+C in a box
  kPosted = 6,          // the program's own: the settings read, the quit request
};

// What the program posts to its own loop, as the handle of a kPosted event.
enum class Posted : int { kWake = 0, kQuitRequest = 1, kSettingsRead = 2 };

struct Event {
  EventKind kind;
  int handle;
};

// Waits, the program's stack kept, until the page has an event. The only
// place the program waits: every loop (the application's, each box's) takes
// its events from here and hands on those that are not its own.
Event NextEvent();

// Does what an event that is not a box's own means: a click presses its
// button, a close box closes its window, a settings change has the settings
// read, the quit request ends the loops. Never throws.
void Dispatch(const Event& event);

}  // namespace platform::web
