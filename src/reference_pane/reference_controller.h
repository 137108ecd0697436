#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "model/frame_rate.h"
#include "reference/line_pairing.h"
#include "reference/reference_file.h"
#include "sync/alignment.h"

class QTimer;

namespace klatkarz {

class MessageBoxes;
class ReferencePane;
class SubtitleEditor;

// The second subtitle file beside the editor: "Otwórz napisy wzorcowe…" reads it (never writing
// it), the pane lists it, and every editor line is paired with the reference lines its time
// overlaps. The pairs follow the typing: an edit within a line re-pairs that line at once, lines
// added or removed re-pair the whole text a moment later. The pane marks the caret line's pair and
// keeps it level with the caret as the editor scrolls.
class ReferenceController : public QObject {
  Q_OBJECT

 public:
  struct Hooks {
    std::function<std::optional<QString>()> chooseFile;
    // The rate of the editor's frames: the open video's, else the rate line's, else asked
    // (nothing: the user cancelled).
    std::function<std::optional<FrameRate>()> askTextRate;
    // The same without asking: nothing when neither a video nor a rate line says it.
    std::function<std::optional<FrameRate>()> knownTextRate;
  };

  ReferenceController(SubtitleEditor& editor, MessageBoxes& boxes, ReferencePane& pane, Hooks hooks,
                      QObject* parent = nullptr);

  // "Otwórz napisy wzorcowe…"
  void OpenReference();
  // Reads `path` as the reference; a file that cannot serve is refused with its reason and the
  // reference open before stays.
  bool OpenFile(const QString& path);
  bool HasReference() const { return !file_.lines.empty(); }
  const reference::ReferenceFile& Reference() const { return file_; }
  std::vector<audio::SubtitleSpan> ReferenceSpans() const;
  // The rate the text's frames are paired at.
  FrameRate Rate() const { return rate_; }

  // The text's lines paired again from scratch (after the rate or the whole text changed).
  void PairAgain();
  reference::PairRange PairOf(int line) const;
  // A subtitle line of the editor with no reference line at its time.
  bool Unpaired(int line) const;
  // The reference's text for an editor line: its pair's lines joined by '|'.
  QString ReferenceText(int line) const;
  // A subtitle line whose text is still empty or still the reference's own.
  bool Untranslated(int line) const;
  int UntranslatedCount() const;

 signals:
  void referenceOpened();
  // The pairs changed: what shows them looks again.
  void pairsChanged();

 private:
  reference::TimeSpan SpanOfLine(int line) const;
  bool UntranslatedText(int line, const QString& text) const;
  void CountUntranslated(int line);
  void LinesChanged(int position, int removed, int added);
  void ShowPairs();
  void FollowCaret();

  SubtitleEditor& editor_;
  MessageBoxes& boxes_;
  ReferencePane& pane_;
  Hooks hooks_;
  reference::ReferenceFile file_;
  QString path_;
  std::vector<reference::TimeSpan> referenceSpans_;
  std::vector<QString> referenceTexts_;
  std::vector<reference::TimeSpan> editorSpans_;
  reference::LinePairs pairs_;
  // Per line, whether it is untranslated, and how many are: kept up with each edit, so the count
  // costs nothing while typing.
  std::vector<uint8_t> untranslated_;
  int untranslatedCount_ = 0;
  FrameRate rate_;
  QTimer* pairAgain_ = nullptr;
  QTimer* showPairs_ = nullptr;
};

}  // namespace klatkarz
