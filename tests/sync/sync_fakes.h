#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commands/document_seams.h"
#include "model/line_list.h"
#include "open_fake_player.h"
#include "recording_display.h"
#include "scripted_prompt.h"
#include "video/transport.h"

namespace klatkarz::testing {

// The editor over a vector of lines; every replacement is recorded as one undo step.
class FakeEditor : public SyncEditor {
 public:
  explicit FakeEditor(std::vector<std::string> lines = {}) : lines(std::move(lines)) {}

  int Count() const override { return lines.Count(); }
  std::string Get(int i) const override { return lines.Get(i); }
  int CaretLine() const override { return caret; }
  // An index equal to the count appends a line, and a smaller one overwrites. Both add an undo
  // step and set `caretAtEndOf`, but leave `caret`, which CaretLine() returns, alone.
  void ReplaceLine(int i, const std::string& text) override {
    if (i == lines.Count())
      lines.Insert(i, text);
    else
      lines.Put(i, text);
    ++undoSteps;
    caretAtEndOf = i;
  }
  void MoveCaretToLineEnd(int i) override { caretAtEndOf = i; }
  void Focus() override { ++focusCalls; }

  std::vector<std::string> All() {
    std::vector<std::string> out;
    for (int i = 0; i < lines.Count(); ++i)
      out.push_back(lines.Get(i));
    return out;
  }

  VectorLineList lines;
  int caret = 0;
  int undoSteps = 0;
  std::optional<int> caretAtEndOf;
  int focusCalls = 0;
};

class FakeTransport : public Transport {
 public:
  void Play() override { calls.push_back("play"); }
  void ShowNotPlaying() override { calls.push_back("not playing"); }
  std::vector<std::string> calls;
};

}  // namespace klatkarz::testing
