#pragma once
// The program's message box: a caption, a text, the stop icon or none, one
// button, modal to the whole program. Both the error box and the result
// dialog are this box.
//
// It is sized to its text in the message-box font (platform/
// message_box_layout.h): the text wraps within half the screen width, and a
// text taller than the screen scrolls inside the box, so the box always fits
// and its button stays in reach; the text itself is never cut. Only the lines
// that show are laid out, so that a box for a pasted text of millions of
// characters comes up as quickly as one for a line. It opens centred on the
// monitor of the window that was active, and afterwards that window is active
// again with its focus where it was.
//
// Enter, Esc, Space on the button, the button itself, the close box and the
// window manager's close all end it the same way. Ctrl+C (Ctrl alone held)
// sounds the default beep and copies to the clipboard as plain text, leaving
// the box open: the whole box (caption, text and button between dividers)
// or the text alone, as the box asks.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/exception.h"

namespace platform {

enum class MessageIcon : std::uint8_t { kNone, kStop };

// What Ctrl+C copies.
enum class CopyScope : std::uint8_t { kText, kWholeBox };

struct MessageBoxContent {
  std::string caption = {};  // UTF-8, like every text here
  std::string text = {};
  // Where the text quotes what the user typed: shown isolated from the
  // box's own words (platform/message_display.h), copied as it is.
  std::vector<TextSpan> quoted = {};
  MessageIcon icon = MessageIcon::kNone;
  CopyScope copy = CopyScope::kWholeBox;
  std::string button = "OK";
};

// Shows the box and returns once the user has closed it, or the application
// has been told to quit (the box then ends as if cancelled).
void ShowMessageBox(const MessageBoxContent& content);  // port

// What Ctrl+C puts on the clipboard. The whole box, with D standing for 27
// hyphens and CR LF: D, the caption, CR LF, D, the text, CR LF, D, the
// button's caption and three blanks, CR LF, D.
std::string MessageBoxClipboardText(const MessageBoxContent& content);

// What Ctrl+C does: the beep, then the clipboard. Raises Exception
// "クリップボードを開くことができません" when the clipboard cannot be taken;
// the box stays open.
void CopyMessageBox(const MessageBoxContent& content);

// Puts plain text on the clipboard; false when the clipboard cannot be taken.
using ClipboardWriter = std::function<bool(std::string_view text)>;
bool WriteSystemClipboard(std::string_view text);  // port
// Replaces the writer the box copies with; returns the previous one.
// WriteSystemClipboard is the default; tests install their own.
ClipboardWriter SetClipboardWriter(ClipboardWriter writer);

// The system's default beep.
void Beep();  // port

}  // namespace platform
