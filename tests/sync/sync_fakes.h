#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/line_list.h"
#include "overlay/overlay_display.h"
#include "sync/sync_interfaces.h"
#include "video/fake_player.h"

namespace klatkarz::testing {

// The editor over a vector of lines; every replacement is recorded as one undo step.
class FakeEditor : public SyncEditor {
 public:
  explicit FakeEditor(std::vector<std::string> lines = {}) : lines(std::move(lines)) {}

  int Count() const override { return lines.Count(); }
  std::string Get(int i) const override { return lines.Get(i); }
  int CaretLine() const override { return caret; }
  void ReplaceLine(int i, const std::string& text) override {
    if (i == lines.Count())
      lines.Insert(i, text);
    else
      lines.Put(i, text);
    ++undoSteps;
    caretAtEndOf = i;
  }
  void MoveCaretToLineEnd(int i) override { caretAtEndOf = i; }
  void FocusEditor() override { ++focusCalls; }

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

// A fake player with a video of `frames` frames open, positions in frames.
class OpenFakePlayer : public FakePlayer {
 public:
  explicit OpenFakePlayer(int frames = 1500) { Load(frames); }

  void Load(int frames) {
    AddVideo("film.avi", Video{frames, frames * 40, 320, 240});
    SetFileName("film.avi");
    Open();
    SetTimeFormat(TimeUnit::Frames);
    ClearCalls();
  }
  void At(int frame) { SetCurrentFrame(frame); }

  // The seek targets asked for, in order.
  std::vector<int> Seeks() const {
    std::vector<int> out;
    for (const std::string& call : Calls())
      if (call.rfind("Seek ", 0) == 0)
        out.push_back(std::stoi(call.substr(5)));
    return out;
  }
};

class FakeTransport : public TransportButtons {
 public:
  void SBPlayClick() override { calls.push_back("play"); }
  void ShowNotPlayingPattern() override { calls.push_back("not playing"); }
  std::vector<std::string> calls;
};

class FakeDialog : public ParameterFields {
 public:
  bool ShowGotoFrameDialog() override {
    ++shown;
    return answerOk;
  }
  std::string GotoFrameText() const override { return gotoText; }
  void SetGotoFrameText(const std::string& text) override { gotoText = text; }
  void SetShiftText(const std::string& text) override { shiftText = text; }

  bool answerOk = true;
  int shown = 0;
  std::string gotoText;
  std::string shiftText;
};

class FakeOverlay : public OverlayDisplay {
 public:
  bool IsOn() const override { return on; }
  void Wywietlajnapisy1Click() override { on = !on; }
  void RequestResync() override { ++resyncs; }
  bool ResyncPending() const override { return pending; }
  int ScanIndex() const override { return scanIndex; }

  bool on = false;
  int scanIndex = 0;
  int resyncs = 0;
  bool pending = false;
};

}  // namespace klatkarz::testing
