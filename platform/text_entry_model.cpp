#include "platform/text_entry_model.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace platform {
namespace {

// Where a stop is looked for, a stretch this long around the place to start
// with, doubled while the answer lies at its edge.
constexpr std::size_t kFirstWindow = 64;
// Context kept on the side a step leaves, so that the engine sees the
// cluster the place is in.
constexpr std::size_t kClusterContext = 8;

// Where in a page the next buffer of text starts, in bytes; set only around
// one allocation. Only buffers this long are placed: a smaller text is
// copied in no time, wherever it is.
constexpr std::size_t kPage = 4096;
constexpr std::size_t kPlacedFrom = 64 * 1024;
thread_local std::size_t wanted_offset = 0;

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
// Where a single-line field cuts a paste: the breaks a clipboard's lines
// end with.
bool IsLineBreak(char16_t c) { return c == u'\r' || c == u'\n'; }
bool IsSpace(char16_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == u' ' || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

// Each buffer keeps, just before its text, how far in from the block it
// came from it starts.
char16_t* TextStorageAllocator::allocate(std::size_t n) {
  if (n > (SIZE_MAX - kPage - sizeof(std::size_t)) / sizeof(char16_t)) throw std::bad_alloc();
  const bool placed = n * sizeof(char16_t) >= kPlacedFrom;
  auto* block =
      static_cast<unsigned char*>(::operator new(n * sizeof(char16_t) + (placed ? kPage : 0) + sizeof(std::size_t)));
  const auto earliest = reinterpret_cast<std::uintptr_t>(block) + sizeof(std::size_t);
  const std::size_t shift = placed ? (wanted_offset + kPage - earliest % kPage) % kPage : 0;
  unsigned char* text = block + sizeof(std::size_t) + shift;
  const std::size_t in = sizeof(std::size_t) + shift;
  std::memcpy(text - sizeof(std::size_t), &in, sizeof in);
  return reinterpret_cast<char16_t*>(text);
}

void TextStorageAllocator::deallocate(char16_t* p, std::size_t) noexcept {
  auto* text = reinterpret_cast<unsigned char*>(p);
  std::size_t in = 0;
  std::memcpy(&in, text - sizeof(std::size_t), sizeof in);
  ::operator delete(text - in);
}

TextEntryModel::TextEntryModel(const TextBreaks& breaks, PastedLineBreaks paste_policy, UndoHistory undo_history)
    : breaks_(breaks), paste_policy_(paste_policy), undo_history_(undo_history) {}

std::u16string_view TextEntryModel::SelectedText() const {
  return std::u16string_view(text_).substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

void TextEntryModel::SetText(std::u16string_view text) {
  Reserve(text.size(), 0, text.data());
  text_.assign(text);
  caret_ = anchor_ = text_.size();
  first_visible_ = 0;
  ForgetUndo();
}

void TextEntryModel::ForgetUndo() {
  undo_.clear();
  redo_.clear();
  run_open_ = false;
}

bool TextEntryModel::MoveCaret(std::size_t position, bool extend) {
  return Select(extend ? anchor_ : position, position);
}

bool TextEntryModel::Select(std::size_t anchor, std::size_t caret) {
  // Where the caret or the anchor already is, it is at a cluster's start.
  return Place(anchor == anchor_ ? anchor : ClusterStartAtOrBefore(anchor),
               caret == caret_ ? caret : ClusterStartAtOrBefore(caret));
}

bool TextEntryModel::Place(std::size_t anchor, std::size_t caret) {
  run_open_ = false;
  if (anchor == anchor_ && caret == caret_) return false;
  anchor_ = anchor;
  caret_ = caret;
  return true;
}

// The engine's stops are cluster starts: no need to ask it again.
bool TextEntryModel::StepCluster(bool forward, bool extend) {
  if (HasSelection() && !extend) {
    const std::size_t end = forward ? SelectionEnd() : SelectionStart();
    return Place(end, end);
  }
  const std::size_t to = forward ? NextCluster(caret_) : PreviousCluster(caret_);
  return Place(extend ? anchor_ : to, to);
}

bool TextEntryModel::StepWord(bool forward, bool extend) {
  const std::size_t to = forward ? NextWord(caret_) : PreviousWord(caret_);
  return Place(extend ? anchor_ : to, to);
}

TextChange TextEntryModel::Paste(std::u16string_view clipboard) {
  if (paste_policy_ == PastedLineBreaks::kCutAtTheFirstOne) {
    const auto end = std::find_if(clipboard.begin(), clipboard.end(), IsLineBreak);
    clipboard = clipboard.substr(0, static_cast<std::size_t>(end - clipboard.begin()));
  }
  if (clipboard.empty() && !HasSelection()) return {};
  return ReplaceSelection(clipboard, EditKind::kOther);
}

TextChange TextEntryModel::DeleteBackward(bool whole_word) {
  if (HasSelection()) return DeleteSelection();
  if (caret_ == 0) return {};
  if (whole_word) return Replace(PreviousWord(caret_), caret_, {}, EditKind::kOther);
  std::size_t from = caret_ - 1;
  if (from > 0 && IsLowSurrogate(text_[from]) && IsHighSurrogate(text_[from - 1])) --from;
  return Replace(from, caret_, {}, EditKind::kBackspace);
}

TextChange TextEntryModel::DeleteForward(bool whole_word) {
  if (HasSelection()) return DeleteSelection();
  if (caret_ == text_.size()) return {};
  return Replace(caret_, whole_word ? NextWord(caret_) : NextCluster(caret_), {},
                 whole_word ? EditKind::kOther : EditKind::kDelete);
}

TextChange TextEntryModel::ReplaceSelection(std::u16string_view with, EditKind kind) {
  return Replace(SelectionStart(), SelectionEnd(), with, kind);
}

TextChange TextEntryModel::Replace(std::size_t from, std::size_t to, std::u16string_view with, EditKind kind) {
  to = std::min(to, text_.size());
  from = std::min(from, to);
  if (from == to && with.empty()) return {};
  const std::size_t removed_length = to - from;
  redo_.clear();

  // The removed text goes straight into the step it joins or starts.
  Step* last = undo_.empty() ? nullptr : &undo_.back();
  const bool open = run_open_ && last != nullptr && last->kind == kind;
  std::u16string_view removed;
  if (open && kind == EditKind::kTyping && removed_length == 0 && last->position + last->inserted_length == from) {
    last->inserted_length += with.size();
  } else if (open && kind == EditKind::kBackspace && with.empty() && to == last->position) {
    last->removed.insert(0, Text().substr(from, removed_length));
    last->position = from;
    removed = std::u16string_view(last->removed).substr(0, removed_length);
  } else if (open && kind == EditKind::kDelete && with.empty() && from == last->position) {
    last->removed.append(Text().substr(from, removed_length));
    removed = std::u16string_view(last->removed).substr(last->removed.size() - removed_length);
  } else {
    if (undo_history_ == UndoHistory::kOneStepThatUndoesItself) undo_.clear();
    undo_.push_back(
        Step{from, std::u16string(Text().substr(from, removed_length)), with.size(), {}, caret_, anchor_, kind});
    removed = undo_.back().removed;
  }
  // Room to grow, so that the key after a megabyte's paste does not copy
  // the megabyte again: pages reserved but never written cost no memory.
  const std::size_t new_size = text_.size() - removed_length + with.size();
  if (new_size > text_.capacity()) Reserve(2 * new_size, from, with.data());
  text_.replace(from, removed_length, with);
  caret_ = anchor_ = from + with.size();
  Follow(from, removed_length, with.size());
  run_open_ = kind != EditKind::kOther;
  return TextChange{from, removed, with.size(), true};
}

TextChange TextEntryModel::Undo() {
  // The one step, undone already: undone again, it comes back.
  if (undo_.empty() && undo_history_ == UndoHistory::kOneStepThatUndoesItself) return Redo();
  if (undo_.empty()) return {};
  redo_.push_back(std::move(undo_.back()));
  undo_.pop_back();
  Step& step = redo_.back();
  step.inserted = Text().substr(step.position, step.inserted_length);
  text_.replace(step.position, step.inserted_length, std::u16string_view(step.removed));
  caret_ = std::min(step.caret_before, text_.size());
  anchor_ = std::min(step.anchor_before, text_.size());
  run_open_ = false;
  Follow(step.position, step.inserted_length, step.removed.size());
  return TextChange{step.position, step.inserted, step.removed.size(), true};
}

TextChange TextEntryModel::Redo() {
  if (redo_.empty()) return {};
  undo_.push_back(std::move(redo_.back()));
  redo_.pop_back();
  Step& step = undo_.back();
  text_.replace(step.position, step.removed.size(), std::u16string_view(step.inserted));
  std::u16string().swap(step.inserted);
  caret_ = anchor_ = step.position + step.inserted_length;
  run_open_ = false;
  Follow(step.position, step.removed.size(), step.inserted_length);
  return TextChange{step.position, step.removed, step.inserted_length, true};
}

// A new buffer only when the text outgrows its own, with the text before
// `position` copied over: what goes in at `position` is copied next, from
// `source`, and sits at the same place in its page.
void TextEntryModel::Reserve(std::size_t capacity, std::size_t position, const char16_t* source) {
  if (capacity <= text_.capacity()) return;
  const std::size_t at = position * sizeof(char16_t);
  wanted_offset = (reinterpret_cast<std::uintptr_t>(source) % kPage + kPage - at % kPage) % kPage;
  try {
    text_.reserve(capacity);
  } catch (...) {
    wanted_offset = 0;
    throw;
  }
  wanted_offset = 0;
}

// The view stays on the same characters when a change lies before it.
// An edit after it leaves the view's start as it was, a cluster's start.
void TextEntryModel::Follow(std::size_t position, std::size_t removed, std::size_t inserted) {
  if (position > first_visible_) return;
  if (position < first_visible_) {
    first_visible_ = position + removed <= first_visible_ ? first_visible_ - removed + inserted : position;
  }
  first_visible_ = ClusterStartAtOrBefore(std::min(first_visible_, text_.size()));
}

// The engine asked on a stretch around `position`, grown while its answer is
// only where the stretch stops.
std::size_t TextEntryModel::Ask(std::size_t position, TextBreaks::Unit unit, bool forward) const {
  const std::u16string_view text(text_);
  const bool words = unit == TextBreaks::Unit::kWord;
  for (std::size_t window = kFirstWindow;; window *= 2) {
    const std::size_t behind = forward ? (words ? window : kClusterContext) : window;
    const std::size_t ahead = forward ? window : (words ? window : kClusterContext);
    const std::size_t from = position > behind ? position - behind : 0;
    const std::size_t to = std::min(text.size(), position + ahead);
    const std::u16string_view stretch = text.substr(from, to - from);
    if (forward) {
      const std::size_t next = from + breaks_.Next(stretch, position - from, unit);
      if (next < to || to == text.size()) return std::min(next, to);
    } else {
      const std::size_t previous = from + breaks_.Previous(stretch, position - from, unit);
      if (previous > from || from == 0) return previous;
    }
  }
}

std::size_t TextEntryModel::NextCluster(std::size_t position) const {
  if (position >= text_.size()) return text_.size();
  return Ask(position, TextBreaks::Unit::kCluster, true);
}

std::size_t TextEntryModel::PreviousCluster(std::size_t position) const {
  if (position == 0) return 0;
  return Ask(std::min(position, text_.size()), TextBreaks::Unit::kCluster, false);
}

// The last stop before the next unit is the start of the cluster the
// position is in, or the position itself: one question to the engine.
std::size_t TextEntryModel::ClusterStartAtOrBefore(std::size_t position) const {
  position = std::min(position, text_.size());
  if (position == 0 || position == text_.size()) return position;
  return PreviousCluster(position + 1);
}

std::size_t TextEntryModel::NextWord(std::size_t position) const {
  if (position >= text_.size()) return text_.size();
  return Ask(position, TextBreaks::Unit::kWord, true);
}

std::size_t TextEntryModel::PreviousWord(std::size_t position) const {
  if (position == 0) return 0;
  return Ask(std::min(position, text_.size()), TextBreaks::Unit::kWord, false);
}

std::pair<std::size_t, std::size_t> TextEntryModel::WordAt(std::size_t position, BlanksAfterAWord blanks) const {
  position = std::min(position, text_.size());
  const std::size_t start = PreviousWord(std::min(NextCluster(position), text_.size()));
  std::size_t end = NextWord(start);
  if (blanks == BlanksAfterAWord::kLeftOut) {
    while (end > position && end > start && IsSpace(text_[end - 1])) --end;
  }
  return {start, end};
}

}  // namespace platform
