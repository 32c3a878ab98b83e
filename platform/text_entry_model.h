#pragma once
// What a single-line entry field edits, whatever draws it: the text, the
// caret and the anchor of the selection, the edits that replace the
// selection, undo and redo, stepping by grapheme cluster and by word, and the
// first character of the slice that shows. Each port's field draws the text,
// turns keys, clicks and the input method into calls here, and tells its
// system what changed.
//
// Where a character or a word ends is the system's own answer, asked through
// TextBreaks about a stretch of text around the place only: a key costs the
// same in ten characters as in ten million.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The system's Unicode engine, as a port supplies it: where the caret may
// stop in a stretch of text, by grapheme cluster (never inside a flag, a
// character with its combining marks, an emoji with its modifier) or by word
// (as the system's own field moves with Ctrl+arrows).
class TextBreaks {
 public:
  enum class Unit { kCluster, kWord };
  virtual ~TextBreaks() = default;
  // The first stop after `position` in `stretch`, or stretch.size() when
  // there is none; position < stretch.size().
  virtual std::size_t Next(std::u16string_view stretch, std::size_t position, Unit unit) const = 0;
  // The last stop before `position`, or 0; 0 < position <= stretch.size().
  virtual std::size_t Previous(std::u16string_view stretch, std::size_t position, Unit unit) const = 0;
};

// Storage for the model's text that can be told where in a page to start. A
// paste copies megabytes out of the port's own string, and the processor
// copies about a sixth slower between buffers that sit at different places
// in their pages: at different offsets within a cache line its string copy
// slows down, a destination just ahead stalls the loads behind stores to
// the same low address bits. The text's buffer is placed to line up with
// the pasted text. Every allocator frees what any other allocated.
class TextStorageAllocator {
 public:
  using value_type = char16_t;
  template <typename U>
  struct rebind {
    using other = TextStorageAllocator;
  };
  TextStorageAllocator() = default;
  char16_t* allocate(std::size_t n);
  void deallocate(char16_t* p, std::size_t n) noexcept;
  friend bool operator==(const TextStorageAllocator&, const TextStorageAllocator&) { return true; }
};
using TextStorage = std::basic_string<char16_t, std::char_traits<char16_t>, TextStorageAllocator>;

// The port's engine, which its fields share.
const TextBreaks& SystemTextBreaks();  // port

// What a paste does with the line breaks it brings: the system's own
// single-line field is the yardstick, and the systems differ here on purpose.
enum class PastedLineBreaks {
  kKept,             // the whole text goes in; the field shows breaks as spaces
  kCutAtTheFirstOne  // only what comes before the first break goes in
};

// How far undo goes back: the whole history, with redo, or one step that a
// second undo takes back, as some systems' single-line fields have it.
enum class UndoHistory { kWhole, kOneStepThatUndoesItself };

// What an edit changed, for the port to tell its accessibility tools and its
// input method: at `position`, `removed` gave way to `inserted` characters.
// `removed` points into the model's undo history: read it before the next
// call on the model.
struct TextChange {
  std::size_t position = 0;
  std::u16string_view removed;
  std::size_t inserted = 0;
  bool changed = false;
};

class TextEntryModel {
 public:
  // Which edits run together into one undo step: a run of typing, of
  // Backspace or of Delete, each unbroken by a move of the caret; any other
  // edit is a step of its own.
  enum class EditKind { kTyping, kBackspace, kDelete, kOther };

  TextEntryModel(const TextBreaks& breaks, PastedLineBreaks paste_policy, UndoHistory undo_history);

  std::u16string_view Text() const { return text_; }
  std::size_t Caret() const { return caret_; }
  std::size_t Anchor() const { return anchor_; }
  std::size_t SelectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
  std::size_t SelectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
  bool HasSelection() const { return caret_ != anchor_; }
  std::u16string_view SelectedText() const;

  // The whole text replaced: the caret at its end, nothing selected, no undo
  // or redo left; the view back at the start.
  void SetText(std::u16string_view text);

  // The caret moved to `position` (clamped to the text, and back to the start
  // of the cluster it falls in); `extend` keeps the anchor where it is.
  // Returns whether the caret or the anchor moved.
  bool MoveCaret(std::size_t position, bool extend);
  bool Select(std::size_t anchor, std::size_t caret);
  bool SelectAll() { return Select(0, text_.size()); }

  // By a cluster or a word, as the arrow keys move: without `extend` a
  // selection collapses to the end the step goes towards.
  bool StepCluster(bool forward, bool extend);
  bool StepWord(bool forward, bool extend);

  // Edits. Each replaces the selection or, with none, what the key takes.
  TextChange Type(std::u16string_view text) { return ReplaceSelection(text, EditKind::kTyping); }
  TextChange Insert(std::u16string_view text) { return ReplaceSelection(text, EditKind::kOther); }
  // The clipboard's text as the paste policy takes it.
  TextChange Paste(std::u16string_view clipboard);
  // Backspace: a character before the caret (a combining mark on its own,
  // as the system's fields take it, a surrogate pair whole), or a word.
  TextChange DeleteBackward(bool whole_word);
  // Delete: the cluster after the caret, or a word.
  TextChange DeleteForward(bool whole_word);
  TextChange DeleteSelection() { return ReplaceSelection({}, EditKind::kOther); }
  TextChange ReplaceSelection(std::u16string_view with, EditKind kind);
  TextChange Replace(std::size_t from, std::size_t to, std::u16string_view with, EditKind kind);

  TextChange Undo();
  TextChange Redo();
  bool CanUndo() const {
    return !undo_.empty() || (undo_history_ == UndoHistory::kOneStepThatUndoesItself && !redo_.empty());
  }
  bool CanRedo() const { return !redo_.empty(); }
  void ForgetUndo();

  // Positions, each worked out on a stretch around the place.
  std::size_t NextCluster(std::size_t position) const;
  std::size_t PreviousCluster(std::size_t position) const;
  std::size_t ClusterStartAtOrBefore(std::size_t position) const;
  std::size_t NextWord(std::size_t position) const;
  std::size_t PreviousWord(std::size_t position) const;
  // The word at `position`, as a double click selects it: [start, end), with
  // the blanks after it or, as some systems' fields have it, without them
  // (unless the click was on them).
  enum class BlanksAfterAWord { kLeftOut, kTaken };
  std::pair<std::size_t, std::size_t> WordAt(std::size_t position, BlanksAfterAWord blanks) const;

  // The first character that shows at the field's leading edge. It follows
  // the text through edits before it and is always a cluster's start; the
  // port measures and sets it to keep the caret in view.
  std::size_t FirstVisible() const { return first_visible_; }
  void SetFirstVisible(std::size_t position) { first_visible_ = ClusterStartAtOrBefore(position); }
  // The same for a position the port found stepping by clusters (the caret,
  // an answer of StartFittingBefore), without asking the engine again.
  void SetFirstVisibleAtClusterStart(std::size_t position) { first_visible_ = std::min(position, text_.size()); }

  // The first cluster start from which the text up to `end` is at most
  // `width` wide, given the port's measure of a stretch: `advances(from, to,
  // out)` fills out[i] with the width of [from, from + i + 1). Measures only
  // a stretch of at most `longest` characters before `end`.
  template <typename Advances>
  std::size_t StartFittingBefore(std::size_t end, int width, std::size_t longest, Advances&& advances) const;

 private:
  // What was inserted is in the text while the step is on the undo stack;
  // only an undone step keeps a copy, for Redo.
  struct Step {
    std::size_t position = 0;
    std::u16string removed;
    std::size_t inserted_length = 0;
    std::u16string inserted;
    std::size_t caret_before = 0;
    std::size_t anchor_before = 0;
    EditKind kind = EditKind::kOther;
  };
  std::size_t Ask(std::size_t position, TextBreaks::Unit unit, bool forward) const;
  // Moves the caret and the anchor to positions that are cluster starts.
  bool Place(std::size_t anchor, std::size_t caret);
  void Follow(std::size_t position, std::size_t removed, std::size_t inserted);
  // Room for at least `capacity` characters, the one at `position` at the
  // same place in its page as `source`.
  void Reserve(std::size_t capacity, std::size_t position, const char16_t* source);

  const TextBreaks& breaks_;
  PastedLineBreaks paste_policy_;
  UndoHistory undo_history_;
  TextStorage text_;
  std::size_t caret_ = 0;
  std::size_t anchor_ = 0;
  std::size_t first_visible_ = 0;
  std::vector<Step> undo_;
  std::vector<Step> redo_;
  bool run_open_ = false;  // the last undo step may still grow
};

template <typename Advances>
std::size_t TextEntryModel::StartFittingBefore(std::size_t end, int width, std::size_t longest,
                                               Advances&& advances) const {
  const std::size_t from = end > longest ? end - longest : 0;
  std::vector<int> extents;
  advances(from, end, extents);
  const int total = extents.empty() ? 0 : extents.back();
  std::size_t start = from;
  const auto width_from = [&](std::size_t s) { return total - (s > from ? extents[s - from - 1] : 0); };
  while (start < end && width_from(start) > width) ++start;
  // Never half a cluster at the edge: on to the next whole one.
  const std::size_t cluster = ClusterStartAtOrBefore(start);
  return cluster == start ? start : NextCluster(cluster);
}

}  // namespace platform
